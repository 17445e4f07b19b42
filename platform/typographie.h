#pragma once
// French typography on screen: the signs that a space separates from their
// word ("série ?", "« Jouer »", "Attention :") stay on that word's line when
// a text wraps. Qt breaks a line at any space; these spaces become no-break
// spaces, which look the same.

#include <QString>

namespace zm {

// The text as laid out: a space before ? ! : ; » and after « becomes a
// no-break space. Same length, same positions.
QString espacesInsecables(const QString& text);
// And back: every no-break space becomes a space.
QString espacesOrdinaires(const QString& text);

} // namespace zm
