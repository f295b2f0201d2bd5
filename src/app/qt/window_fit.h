#pragma once
// Windows that fit: every window within the available area of its screen, whatever the
// scale factor, and no window smaller than its controls need.
#include <QRect>
#include <QSize>
#include <initializer_list>

class QObject;
class QWidget;

namespace tavra {

// The available area of `w`'s screen (without panels and docks).
QRect AvailableArea(const QWidget* w);
// The part of `w`'s screen a window's client area may take: the available area less the
// frame the window manager draws around it (estimated while the window has none yet).
QRect WindowRoom(const QWidget* w);

// Shrinks window `w` to its room and moves it inside, centred on its parent window (or
// the room) when it had to shrink; a window that fits stays where it is.
void KeepOnScreen(QWidget* w);

// Centres window `w` with its frame in the available area.
void CentreOnScreen(QWidget* w);

// The smallest size that shows `dialog`'s controls whole: every child but those in
// `skip` (labels as wide as their texts), and `list`, when given, with its header and
// three lines. Never more than the room.
QSize ControlsMinimum(const QWidget* dialog, const QWidget* list,
                      std::initializer_list<const QWidget*> skip = {});

// From now on every window of the application is fitted into its room as it is shown.
// The filter lives as long as `owner`.
void FitEveryWindowOnShow(QObject* owner);

}  // namespace tavra
