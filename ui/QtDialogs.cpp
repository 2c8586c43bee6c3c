#include "ui/Dialogs.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>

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
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // Wide enough that the title and every line of the prompt can be read in full.
    const QFontMetrics metrics(dialog.font());
    int width = metrics.horizontalAdvance(title) + 160;
    for (const QString& line : prompt.split(QLatin1Char('\n'))) width = std::max(width, metrics.horizontalAdvance(line) + 40);
    dialog.setMinimumWidth(width);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFileName(const QString& title, const QString& proposed, const QString& filter) {
    return QFileDialog::getOpenFileName(m_parent, title, proposed, filter);
}

QString QtDialogs::saveFileName(const QString& title, const QString& proposed, const QString& filter) {
    // The program appends the extension itself and replaces an existing file without asking.
    return QFileDialog::getSaveFileName(m_parent, title, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtDialogs::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void QtDialogs::showFileProperties(const QString& title, const QString& path) {
    QMessageBox box(QMessageBox::Information, title, FilePropertiesText(path), QMessageBox::Ok, m_parent);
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
