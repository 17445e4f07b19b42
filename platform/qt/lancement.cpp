/*
 * Ends an X11 launch feedback. The "remove" message is cut into 20-byte pieces, and each piece is
 * sent to the root window as a client message: the first under _NET_STARTUP_INFO_BEGIN, the rest
 * under _NET_STARTUP_INFO. Each message names a throwaway input-only window, which is destroyed
 * once they are sent.
 */
#include "platform/qt/lancement.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace zm {

QByteArray idLancement() {
    return qgetenv("DESKTOP_STARTUP_ID");
}

std::vector<std::array<char, 20>> messagesFinLancement(const QByteArray& id) {
    QByteArray valeur = id;
    if (valeur.contains(' ') || valeur.contains('"') || valeur.contains('\\')) {
        // Backslashes are escaped before quotes, so the backslashes added for quotes are not
        // doubled: a"b becomes "a\"b".
        valeur.replace("\\", "\\\\").replace("\"", "\\\"");
        valeur = '"' + valeur + '"';
    }
    // The NUL ends the message; the rest of the last piece is NULs too.
    const QByteArray message = "remove: ID=" + valeur + '\0';
    std::vector<std::array<char, 20>> pieces;
    // A message of 45 bytes gives three pieces: 20, 20, then 5 bytes followed by 15 zeros from the
    // value-initialised array.
    for (qsizetype debut = 0; debut < message.size(); debut += 20) {
        std::array<char, 20> piece{};
        const qsizetype n = std::min<qsizetype>(20, message.size() - debut);
        std::memcpy(piece.data(), message.constData() + debut, std::size_t(n));
        pieces.push_back(piece);
    }
    return pieces;
}

namespace {

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
    // A failed reply gives XCB_ATOM_NONE; free takes the null reply too.
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

void finirLancement(const QByteArray& id) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (id.isEmpty() || !x11 || !x11->connection())
        return;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!ecran)
        return;
    const xcb_atom_t debut = atome(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t suite = atome(c, "_NET_STARTUP_INFO");
    if (debut == XCB_ATOM_NONE || suite == XCB_ATOM_NONE)
        return;
    // The messages name a window of their sender's: one made for them.
    const xcb_window_t fenetre = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, fenetre, ecran->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    bool premier = true;
    for (const auto& piece : messagesFinLancement(id)) {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 8;
        ev.window = fenetre;
        ev.type = premier ? debut : suite;
        std::memcpy(ev.data.data8, piece.data(), piece.size());
        xcb_send_event(c, 0, ecran->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&ev));
        premier = false;
    }
    xcb_destroy_window(c, fenetre);
    // Flushed at once: main returns right after, and nothing else would send the queued requests.
    xcb_flush(c);
}

} // namespace zm
