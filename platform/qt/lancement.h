#pragma once
// The launch feedback of X11 desktops (a busy pointer, a bouncing icon) that
// the launcher starts for each start of the game and that the game's first
// window ends. A start that shows no window (the game is open already) ends
// its own, or the desktop would show it until it gives up.

#include <QByteArray>
#include <array>
#include <vector>

namespace zm {

// The id of this start's launch feedback, given by the launcher; empty when
// there is none. To be read before the application is made: Qt takes it
// out of the environment.
QByteArray idLancement();

// The message that ends launch `id`, "remove: ID=<id>" (the id quoted when it
// holds a blank, a quote or a backslash) and its final NUL, cut in pieces of
// 20 bytes: what each client message carries.
std::vector<std::array<char, 20>> messagesFinLancement(const QByteArray& id);

// Sends that message to the display's root window, when the application runs
// on X11 and `id` is not empty.
void finirLancement(const QByteArray& id);

} // namespace zm
