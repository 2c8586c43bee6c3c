#include "ui/Dialogs.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>

namespace tallivor {

QtDialogs::QtDialogs(QWidget* parent) : m_parent(parent) {}

void QtDialogs::information(const QString& title, const QString& text) {
    QMessageBox::information(m_parent, title, text);
}

void QtDialogs::warning(const QString& title, const QString& text) { QMessageBox::warning(m_parent, title, text); }

void QtDialogs::plainMessage(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::askText(const QString& title, const QString& prompt) {
    bool ok = false;
    const QString answer = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return answer;
}

QString QtDialogs::openFileName(const QString& title, const QString& proposed, const QString& filter) {
    return QFileDialog::getOpenFileName(m_parent, title, proposed, filter);
}

QString QtDialogs::saveFileName(const QString& title, const QString& proposed, const QString& filter) {
    // The program appends the extension itself and replaces an existing file without asking.
    return QFileDialog::getSaveFileName(m_parent, title, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void QtDialogs::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void QtDialogs::showFileProperties(const QString& path) {
    QMessageBox box(QMessageBox::Information, QFileInfo(path).fileName(), FilePropertiesText(path), QMessageBox::Ok,
                    m_parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

QString FilePropertiesText(const QString& path) {
    QFile file(path);
    QString digest;
    if (file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        digest = QString::fromLatin1(hash.result().toHex());
    }
    return QStringLiteral("%1\n%2 Bytes\nSHA-256: %3")
        .arg(path, QLocale().toString(QFileInfo(path).size()), digest.isEmpty() ? QStringLiteral("-") : digest);
}

} // namespace tallivor
