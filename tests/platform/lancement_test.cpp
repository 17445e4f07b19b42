// The message that ends a launch's feedback, as X11 client messages carry it.
#include "platform/qt/lancement.h"

#include <gtest/gtest.h>

using namespace zm;

TEST(LaunchFeedback, TheEndMessageIsCutInPiecesOfTwentyBytesEndedByANul) {
    const struct {
        const char* id;
        const char* message;
    } cas[] = {
        {"kde_TIME42", "remove: ID=kde_TIME42"},
        // 8 bytes of id: the message and its NUL fill exactly one piece.
        {"12345678", "remove: ID=12345678"},
        {"un id_TIME7", "remove: ID=\"un id_TIME7\""},
        {"a\"b\\c", "remove: ID=\"a\\\"b\\\\c\""},
        {"gnome-shell/Zibelou Malice/4242-0-hote_TIME123456",
         "remove: ID=\"gnome-shell/Zibelou Malice/4242-0-hote_TIME123456\""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.id);
        const auto pieces = messagesFinLancement(QByteArray(c.id));
        const std::string attendu = std::string(c.message) + '\0';
        ASSERT_EQ(pieces.size(), (attendu.size() + 19) / 20);
        std::string recu;
        for (const auto& piece : pieces)
            recu.append(piece.data(), piece.size());
        EXPECT_EQ(recu.substr(0, attendu.size()), attendu);
        // What follows the NUL in the last piece is NULs.
        EXPECT_EQ(recu.find_first_not_of('\0', attendu.size()), std::string::npos);
    }
}
