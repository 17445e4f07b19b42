// French signs set apart by a space stay on their word's line, in a wrapped
// label and in the rich text box alike.
#include "platform/boite_texte.h"
#include "platform/controls.h"
#include "platform/typographie.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace zm;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// "_" shows a no-break space.
QString vu(const QString& s) {
    QString out = s;
    return out.replace(QChar(0xA0), QChar(u'_'));
}

const QString kPhrase =
    QStringLiteral("Cliquez sur « Une autre série ? » pour rejouer. Attention : "
                   "la mise ; le score ! Vraiment ?");

bool malCoupee(const QString& ligne) {
    const QString t = espacesOrdinaires(ligne).trimmed();
    return !t.isEmpty() &&
           (QStringLiteral("?!:;\u00bb").contains(t.front()) || t.back() == QChar(0xAB));
}

} // namespace

TEST(FrenchSpacing, TheSpacesThatSetASignApartNoLongerBreak) {
    const struct {
        const char* texte;
        const char* attendu;
    } cas[] = {
        {"Une autre série ?", "Une autre série_?"},
        {"« Jouer »", "«_Jouer_»"},
        {"Attention : oui ; non !", "Attention_: oui_; non_!"},
        {"a  ?", "a__?"},
        {"? ? ?", "?_?_?"},
        {" !", "_!"},
        {"«  x", "«__x"},
        // Nothing else: no sign, a sign with no space, a dash, a space after a sign.
        {"un mot - un autre", "un mot - un autre"},
        {"Bravo! Super? a:b", "Bravo! Super? a:b"},
        {"? a", "? a"},
        {"", ""},
    };
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        SCOPED_TRACE(c.texte);
        const QString mis = espacesInsecables(texte);
        EXPECT_EQ(vu(mis), QString::fromUtf8(c.attendu));
        EXPECT_EQ(mis.size(), texte.size());
        EXPECT_EQ(espacesOrdinaires(mis), texte);
    }
}

TEST(FrenchSpacing, NoWrappedLineBeginsWithASignAtAnyWidth) {
    Label label(nullptr, QStringLiteral("texte"));
    label.setWordWrap(true);
    label.setCaption(kPhrase);
    EXPECT_EQ(label.caption(), kPhrase);
    BoiteTexte boite(nullptr, QStringLiteral("boite_texte"));
    boite.remplacerTexte(kPhrase);
    EXPECT_EQ(boite.texte(), kPhrase);
    int coupures = 0;
    // From the width of the widest group a line cannot break ("série ? »"),
    // which the box would otherwise break anywhere.
    for (int largeur = 120; largeur <= 500; ++largeur) {
        SCOPED_TRACE(largeur);
        // The label's lines, as it wraps them.
        QTextLayout mise(label.text(), label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        mise.setTextOption(option);
        mise.beginLayout();
        for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
            l.setLineWidth(largeur);
            const QString ligne = label.text().mid(l.textStart(), l.textLength());
            EXPECT_FALSE(malCoupee(ligne)) << ligne.toStdString();
            ++coupures;
        }
        mise.endLayout();
        // The box's.
        QTextDocument* doc = boite.document();
        doc->setTextWidth(largeur);
        doc->documentLayout()->documentSize();
        const QTextLayout* bloc = doc->firstBlock().layout();
        for (int i = 0; i < bloc->lineCount(); ++i) {
            const QTextLine l = bloc->lineAt(i);
            const QString ligne = doc->firstBlock().text().mid(l.textStart(), l.textLength());
            EXPECT_FALSE(malCoupee(ligne)) << ligne.toStdString();
        }
    }
    // The widths tried do wrap the sentence, at many places.
    EXPECT_GT(coupures, 381 * 2);
}
