#pragma once

class QApplication;

namespace tonvera {

inline constexpr const char *kApplicationIconPath = ":/icons/org.tonvera.Tonvera.svg";

// What the application needs before its first window: its name, the desktop
// entry that it belongs to, Qt's own texts in Russian (the file dialogs, the
// editor's menu, the standard buttons), no persisted settings, a style that
// loads the menu bar's overflow icon only if it is drawn, and what screen
// readers are told of the sliders and the written indicator; and its icon,
// set once the first window has been drawn, a drawing that starts one
// helper thread rather than the thread pool's many. True when Qt's Russian
// translation was found; without it Qt's texts stay English, which is no
// error.
bool SetUpApplication(QApplication &application);

} // namespace tonvera
