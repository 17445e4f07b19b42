#include "platform/typographie.h"

namespace zm {

namespace {

constexpr char16_t kInsecable = u'\u00a0';

bool tientAuMotPrecedent(QChar c) {
    return c == u'?' || c == u'!' || c == u':' || c == u';' || c == u'\u00bb';
}

} // namespace

QString espacesInsecables(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != u' ')
            continue;
        // The whole run of spaces: a line broken inside it would begin
        // with the sign all the same.
        qsizetype fin = i;
        while (fin < out.size() && out[fin] == u' ')
            ++fin;
        if ((fin < out.size() && tientAuMotPrecedent(out[fin])) ||
            (i > 0 && out[i - 1] == u'\u00ab'))
            for (qsizetype k = i; k < fin; ++k)
                out[k] = QChar(kInsecable);
        i = fin - 1;
    }
    return out;
}

QString espacesOrdinaires(const QString& text) {
    QString out = text;
    out.replace(QChar(kInsecable), QChar(u' '));
    return out;
}

} // namespace zm
