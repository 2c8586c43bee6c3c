#pragma once
// The events the program dispatches: what the window's signals, the processing window, the timer and the
// drops turn into, and what a test raises by kind and number.

#include <QMetaType>
#include <QStringList>

namespace tallivor {

// What happened.
enum class EventKind { Control, Menu, Timer, Close, WindowDrop, ControlDrop };

// Detail of a control or drop event.
enum class EventSubtype { None, SelectionChange, RightClick, Files };

// One event record: kind, window (0 main, 4 processing), object number (control, menu item or timer),
// subtype and, for drops, the dropped paths.
struct Event {
    EventKind kind = EventKind::Control;
    int number = 0;
    EventSubtype subtype = EventSubtype::None;
    int window = 0;
    QStringList paths;
};

// Window numbers.
inline constexpr int MainWindowNumber = 0;
inline constexpr int ProcessingWindowNumber = 4;

} // namespace tallivor

Q_DECLARE_METATYPE(tallivor::Event)
