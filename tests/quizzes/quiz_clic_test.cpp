// The quizzes answered by a click: animal expressions, synonyms and the
// missing syllable, on the fake platform with scripted draws.
#include "quizzes/animaux.h"
#include "quizzes/syllabes.h"
#include "quizzes/synonymes.h"
#include "shell/routines.h"
#include "shell/stage.h"
#include "support/game_fixture.h"

#include <random>

using namespace zm;
using namespace zm::testing;

namespace {

// The values are used both as the key that epreuve() resolves to a quiz and as the index of that
// quiz's animation in depart().anim, so each value must match both places.
enum Personnage : int { Animaux_ = 1, Synonymes_ = 4, Syllabes_ = 12 };

// Reads the palette's WindowText colour, which the tests compare with kBleu, kRouge and kNoir to
// see how a verdict marked each label.
QColor texte(const Label* label) {
    return label->palette().color(QPalette::WindowText);
}
QColor fond(const Label* label) {
    return label->backgroundColour();
}
// The draw that picks row k of the 75 decoy names.
double nom(int k) {
    // The decoy draw is rounded over rows 0 to 74, so k/74 lands in the middle of row k's band.
    // For example, nom(5) = 5/74 ≈ 0.0676 picks row 5, "fouine".
    return k / 74.0;
}

// What sets the three quizzes apart, for the tests they share.
struct Quiz {
    const char* nom;
    int personnage;
    // The number of rows in the quiz's list; the wrap test asserts it before relying on it.
    int lignes;
    // Points a right answer adds, checked after a wrong one in the score test.
    int gain;
    // How many times the right card blinks. Each blink is two redraws, yellow then blue, separated
    // by msJaune and then msBleu. For synonymes that is 10 redraws, with every gap 100 ms.
    int fois, msJaune, msBleu;
};
// The order of the rows also sets the order in which the shared tests visit the quizzes.
const Quiz kQuizzes[] = {
    {"animaux", Animaux_, 135, 2, 5, 50, 50},
    {"synonymes", Synonymes_, 127, 2, 5, 100, 100},
    {"syllabes", Syllabes_, 293, 1, 4, 75, 100},
};

struct ClickQuiz : GameTest {
    void SetUp() override {
        // Each test starts from a running game already in play, with the start screen reachable
        // through depart().
        startGame();
        jouer();
    }
    // A dynamic_cast on a reference throws std::bad_cast if the character does not lead to a click
    // quiz, so a wrong key fails loudly.
    QuizClic& quiz(int personnage) { return dynamic_cast<QuizClic&>(epreuve(personnage)); }
    Animaux& animaux() { return dynamic_cast<Animaux&>(epreuve(Animaux_)); }
    Synonymes& synonymes() { return dynamic_cast<Synonymes&>(epreuve(Synonymes_)); }
    Syllabes& syllabes() { return dynamic_cast<Syllabes&>(epreuve(Syllabes_)); }
    // Opens a quiz afresh at a row of its list.
    QuizClic& ouvrir(int personnage, int ligne) {
        QuizClic& q = quiz(personnage);
        // If the quiz is already on stage, it is left through Retour first, so that the click on
        // the start screen below opens it afresh and does not land on a hidden control.
        if (game->stage().active() == &q)
            click(q.retour);
        // The row is set before entering, so the question drawn on entry comes from that row.
        q.setProgression(ligne);
        click(depart().anim[personnage]);
        return q;
    }
    QuizClic& ouvrir(int personnage, const QString& ligne) {
        // If the row is absent, indexOf gives -1. The expectation then fails but the test carries
        // on, opening a negative place, which the wrap test shows is asked as row 0.
        const qsizetype i = quiz(personnage).liste().indexOf(ligne);
        EXPECT_GE(i, 0) << ligne.toStdString();
        return ouvrir(personnage, int(i));
    }
    // The answer at `place`, then the decoy names drawn in turn.
    void tirer(int place, std::initializer_list<double> leurres) {
        // The order matters. The answer's card, in 0 to 3, is drawn first, and each decoy draw
        // after it is a plain double consumed in turn, including any that get rejected.
        p.random().pushInt(place, 0, 3);
        for (double r : leurres)
            p.random().push(r);
    }
    void repondre(QuizClic& q, bool juste) {
        // A wrong answer is the next card round. For example, with 4 cards and the answer at 3 it
        // clicks card 0; with the 3 syllable cards and the answer at 2 it also clicks 0.
        const int i = juste ? q.place_reponse : (q.place_reponse + 1) % int(q.cartes.size());
        click(q.cartes[std::size_t(i)]);
    }
    QStringList legendes(const QuizClic& q) {
        QStringList l;
        for (const Label* carte : q.cartes)
            l << carte->caption();
        return l;
    }
    // The distinct times at which a control was drawn at once.
    std::vector<qint64> dessins(const QString& nom, qint64 depuis = 0) {
        // Consecutive redraws of the same control at the same time count once. For example,
        // redraws at 0, 0, 50 and 50 give {0, 50}. Redraws of other controls in between do not
        // split them, since only this control's times are kept.
        std::vector<qint64> t;
        for (const fake::Redraw& d : p.display().redraws)
            if (d.widget == nom && d.at >= depuis && (t.empty() || t.back() != d.at))
                t.push_back(d.at);
        return t;
    }
};

} // namespace

// --- animal expressions ------------------------------------------------------

TEST_F(ClickQuiz, AnimauxCompletesTheSayingWithTheClickedName) {
    struct Case {
        bool juste;
        QString montre, verdict;
    };
    // The wrong case clicks "caniche": the saying shows the clicked name, while the verdict still
    // spells out the right saying in capitals.
    const Case cases[] = {
        {true, "L'araignée du soir ... espoir !", "L'ARAIGNÉE DU SOIR ... ESPOIR !"},
        {false, "L'caniche du soir ... espoir !", "L'ARAIGNÉE DU SOIR ... ESPOIR !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.juste);
        // Starting at 5 makes the outcome visible: a right answer gains 2 (7), a wrong one loses 1
        // (4).
        r().score = 5;
        // The answer goes on card 2, and decoy rows 1, 5 and 8 fill cards 0, 1 and 3 in order:
        // caniche, fouine and brebis.
        tirer(2, {nom(1), nom(5), nom(8)});
        Animaux& a = dynamic_cast<Animaux&>(
            ouvrir(Animaux_, QStringLiteral("L'--- du soir ... espoir !,araignée")));
        // The row holds the saying and its answer separated by a comma; only the part before the
        // comma is shown, gap and all.
        EXPECT_EQ(affiche(a.phrase), QStringLiteral("L'--- du soir ... espoir !"));
        EXPECT_EQ(legendes(a), QStringList({"caniche", "fouine", "araignée", "brebis"}));
        EXPECT_EQ(a.commentaire->caption(),
                  QStringLiteral("\nQuel est le nom d'animal qui complète cette expression ?"));
        EXPECT_EQ(texte(a.phrase), kBleu);
        EXPECT_EQ(texte(a.commentaire), kBleu);
        // Both values are read before the click, because the answer advances the row and moves the
        // message index.
        const int ligne = r().progression_animaux;
        const int indice = r().indice_message;
        click(a.reponse[c.juste ? 2 : 0]);
        EXPECT_EQ(affiche(a.phrase), c.montre);
        // The message comes from the record's list: right answers read at indice and wrong ones at
        // indice + 7, so the praise messages sit before the reproaches.
        EXPECT_EQ(affiche(a.commentaire),
                  r().messages_reponse[std::size_t(indice + (c.juste ? 0 : 7))] + "\n" + c.verdict +
                      "\nUn clic pour continuer...");
        EXPECT_EQ(r().texte_message, QStringLiteral("L'araignée du soir ... espoir !"));
        EXPECT_EQ(r().score, c.juste ? 7 : 4);
        EXPECT_EQ(r().progression_animaux, ligne + 1);
        EXPECT_EQ(a.etat, QuizClic::Verdict);
        const QColor couleur = c.juste ? kBleu : kRouge;
        EXPECT_EQ(texte(a.phrase), couleur);
        EXPECT_EQ(texte(a.commentaire), couleur);
        // Only a wrongly clicked card turns red; when the right card is clicked, card 0 stays
        // black.
        EXPECT_EQ(texte(a.reponse[0]), c.juste ? kNoir : kRouge);
        EXPECT_EQ(texte(a.reponse[2]), kBleu) << "the right name ends its blink blue";
        EXPECT_EQ(texte(a.reponse[1]), kNoir);
        // The last sound played names the outcome by its ending, ".vic" or ".def".
        EXPECT_TRUE(p.sound().names().back().endsWith(c.juste ? ".vic" : ".def"));
        EXPECT_TRUE(p.cursor().shown());
        // The busy counter is back to 0 once the verdict has finished drawing, so the next click
        // is taken.
        EXPECT_EQ(a.occupe, 0);
    }
}

TEST_F(ClickQuiz, AnimauxDecoysAreNeverTheAnswerNorTwiceTheSame) {
    // "cochon" is row 0 of the names and the answer of this saying; "caniche"
    // comes twice in a row; "fouine" and "zébu" are two rows each.
    Animaux& a = animaux();
    ASSERT_EQ(a.noms_animaux().indexOf(QStringLiteral("fouine")), 5);
    ASSERT_EQ(a.noms_animaux().lastIndexOf(QStringLiteral("fouine")), 45);
    ASSERT_EQ(a.noms_animaux().indexOf(QStringLiteral("zébu")), 12);
    ASSERT_EQ(a.noms_animaux().lastIndexOf(QStringLiteral("zébu")), 57);
    // The trace goes as follows. nom(0) is the answer, so it is drawn again. nom(1) gives caniche.
    // nom(0) is the answer again, and the next nom(1) repeats caniche, so both are drawn again.
    // nom(5) gives fouine. nom(45) is fouine again, nom(0) the answer and nom(5) fouine, so all
    // three are drawn again. nom(57) gives zébu. That takes all nine draws for three cards.
    tirer(1, {nom(0), nom(1), nom(0), nom(1), nom(5), nom(45), nom(0), nom(5), nom(57)});
    ouvrir(Animaux_, QStringLiteral("Il m'a joué un tour de --- !,cochon"));
    EXPECT_EQ(legendes(a), QStringList({"caniche", "cochon", "fouine", "zébu"}));
    EXPECT_EQ(p.random().scriptLeft(), 0u) << "every rejected draw was drawn again";
    EXPECT_GE(p.random().seeds, 1);
}

TEST_F(ClickQuiz, AnimauxFourDifferentNamesForEverySaying) {
    // Every saying of the list, the six whose answer is also a decoy name
    // among them, over ordinary draws.
    std::mt19937 hasard(12);
    std::uniform_real_distribution<double> tirage(0.0, 1.0);
    Animaux& a = animaux();
    for (int ligne = 0; ligne < int(a.liste().size()); ++ligne) {
        SCOPED_TRACE(a.liste()[ligne].toStdString());
        // Sixty draws is far more than any row needs, even with many rejections; what is left is
        // drained afterwards so each row starts from an empty script.
        for (int k = 0; k < 60; ++k)
            p.random().push(tirage(hasard));
        ouvrir(Animaux_, ligne);
        const QStringList l = legendes(a);
        // Four distinct captions on four cards means no decoy repeats another or the answer.
        EXPECT_EQ(QSet<QString>(l.begin(), l.end()).size(), 4) << l.join(u' ').toStdString();
        EXPECT_EQ(l.count(r().texte_reponse), 1);
        // The answer must sit on the card the quiz recorded, since that card is the one a click is
        // judged against.
        EXPECT_EQ(l[a.place_reponse], r().texte_reponse);
        while (p.random().scriptLeft() > 0)
            p.random().next();
    }
}

TEST_F(ClickQuiz, AnimauxDecoyDrawIsRoundedSoTheEndRowsComeHalfAsOften) {
    // Row k is drawn for r in [(k - 0.5) / 74, (k + 0.5) / 74): the first and
    // the last rows have half that width.
    const double d = 1e-9;
    struct Case {
        double r;
        const char* nom;
    };
    const Case cases[] = {
        {0.0, "cochon"},           {0.5 / 74 - d, "cochon"},   {0.5 / 74 + d, "caniche"},
        {1.5 / 74 - d, "caniche"}, {73.5 / 74 - d, "goéland"}, {73.5 / 74 + d, "dorade"},
        {0.99999, "dorade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // The answer of saying 0 is "vache", so cochon (row 0 of the names) is accepted as a decoy
        // here. The first decoy lands on card 1.
        tirer(0, {c.r, nom(20), nom(30)});
        Animaux& a = dynamic_cast<Animaux&>(ouvrir(Animaux_, 0));
        ASSERT_EQ(a.reponse[0]->caption(), QStringLiteral("vache"));
        EXPECT_EQ(a.reponse[1]->caption(), QString::fromUtf8(c.nom));
        EXPECT_EQ(a.reponse[2]->caption(), a.noms_animaux()[20]);
    }
}

TEST_F(ClickQuiz, AnimauxClickOnThePhraseOnlyGoesOnAfterAnAnswer) {
    tirer(0, {nom(1), nom(2), nom(3)});
    Animaux& a = dynamic_cast<Animaux&>(ouvrir(Animaux_, 0));
    // Before any answer, a click on the phrase neither goes on nor advances the row.
    click(a.phrase);
    EXPECT_EQ(a.etat, QuizClic::Attente);
    EXPECT_EQ(r().progression_animaux, 0);
    click(a.reponse[0]);
    // Card 0 holds the answer, since it was drawn at place 0. After the verdict, the phrase click
    // goes on, and the phrase now shows the next row's saying.
    click(a.phrase);
    EXPECT_EQ(a.etat, QuizClic::Attente);
    EXPECT_EQ(affiche(a.phrase), QStringLiteral("C'est là que gît le --- !"));
}

// --- synonyms ----------------------------------------------------------------

TEST_F(ClickQuiz, SynonymesShowsTheWordAndJudgesTheCandidate) {
    struct Case {
        int clic;
        bool juste;
    };
    // Card 1 holds ROUGE, the answer of row 0, and card 3 is a wrong candidate.
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.clic);
        // The sounds are cleared so each case only sees its own. ouvrir reopens at row 0, so each
        // case ends at row 1.
        r().score = 5;
        p.sound().clear();
        Synonymes& s = dynamic_cast<Synonymes&>(ouvrir(Synonymes_, 0));
        EXPECT_EQ(s.mot_propose->caption(), QStringLiteral("VERMILLON"));
        EXPECT_EQ(legendes(s), QStringList({"LOMBRIC", "ROUGE", "CHAPEAU", "REPTILE"}));
        EXPECT_EQ(s.place_reponse, 1);
        EXPECT_EQ(s.commentaire->caption(), Synonymes::kConsigne);
        EXPECT_EQ(texte(s.commentaire), kBleu);
        EXPECT_TRUE(s.label_aide->isHidden());
        const int indice = r().indice_message;
        click(s.reponse[std::size_t(c.clic)]);
        EXPECT_EQ(s.commentaire->caption(),
                  r().messages_reponse[std::size_t(indice + (c.juste ? 0 : 7))] +
                      QStringLiteral("  VERMILLON --> ROUGE"));
        EXPECT_EQ(texte(s.commentaire), c.juste ? kBleu : kRouge);
        EXPECT_EQ(texte(s.reponse[1]), kBleu);
        EXPECT_EQ(texte(s.reponse[3]), c.juste ? kNoir : kRouge);
        // The help line is shown only while a verdict waits, asking for a click to continue.
        EXPECT_FALSE(s.label_aide->isHidden());
        EXPECT_EQ(s.label_aide->caption(), QStringLiteral("Un clic pour continuer..."));
        EXPECT_EQ(texte(s.label_aide), kJaune);
        EXPECT_EQ(r().score, c.juste ? 7 : 4);
        EXPECT_EQ(r().progression_synonymes, 1);
    }
}

TEST_F(ClickQuiz, SynonymesEveryContinueClickBringsTheNextWordWithASound) {
    Synonymes& s = dynamic_cast<Synonymes&>(ouvrir(Synonymes_, 0));
    // The background is cast to QWidget* so this lambda has the same return type as the others in
    // the list.
    auto fond_ = [&] { return static_cast<QWidget*>(s.background()); };
    const std::vector<std::function<QWidget*()>> clics = {
        [&] { return s.reponse[2]; }, [&] { return s.mot_propose; },  [&] { return s.commentaire; },
        [&] { return s.label_aide; }, [&] { return s.scoreLabel(); }, fond_};
    for (std::size_t k = 0; k < clics.size(); ++k) {
        SCOPED_TRACE(k);
        // Each round first reaches a verdict (card 0 is a wrong candidate), then tries one
        // continue target. After six rounds the row is 6.
        click(s.reponse[0]);
        const int score = r().score;
        const QString mot = s.mot_propose->caption();
        p.sound().clear();
        click(clics[k]());
        EXPECT_EQ(r().score, score) << "a continue click judges nothing";
        EXPECT_EQ(s.etat, QuizClic::Attente);
        EXPECT_NE(s.mot_propose->caption(), mot);
        // Exactly one sound effect accompanies the new word.
        EXPECT_EQ(p.sound().effectNames().size(), 1);
        EXPECT_TRUE(s.label_aide->isHidden());
        EXPECT_EQ(s.commentaire->caption(), Synonymes::kConsigne);
        EXPECT_EQ(texte(s.commentaire), kBleu);
        for (const Label* carte : s.reponse)
            EXPECT_EQ(texte(carte), kNoir);
    }
    EXPECT_EQ(r().progression_synonymes, int(clics.size()));
}

// --- the missing syllable ---------------------------------------------------

TEST_F(ClickQuiz, SyllabesShowsThePhraseAsChosenAndJudgesIt) {
    struct Case {
        int clic;
        bool juste;
        QString montre, commentaire;
    };
    // A right choice puts the corrected phrase before the praise. A wrong one puts the reproach
    // first, then the correction. The phrase label shows the clicked syllable in the gap either
    // way.
    const Case cases[] = {
        {1, true, " Le coffre fermé ", "LE COFFRE FERMÉ !\n%1\nUn clic pour continuer..."},
        {2, false, " Le cophre fermé ", "%1\nLE COFFRE FERMÉ !\nUn clic pour continuer..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clic);
        // Syllables gain only 1 point, so 5 becomes 6 when right and 4 when wrong.
        r().score = 5;
        Syllabes& s = dynamic_cast<Syllabes&>(ouvrir(Syllabes_, 0));
        EXPECT_EQ(s.label_mot->caption(), QStringLiteral(" Le co--re fermé "));
        EXPECT_EQ(legendes(s), QStringList({"f", "ff", "ph"}));
        EXPECT_EQ(affiche(s.commentaire),
                  QStringLiteral("Quelle syllabe choisir\npour compléter ce mot ?"));
        // The back control is found by the object name "sortie" even though its caption reads
        // "Retour".
        EXPECT_EQ(s.retour->objectName(), QStringLiteral("sortie"));
        EXPECT_EQ(s.retour->caption(), QStringLiteral("Retour"));
        const int indice = r().indice_message;
        click(s.syl[std::size_t(c.clic)]);
        EXPECT_EQ(s.label_mot->caption(), c.montre);
        EXPECT_EQ(affiche(s.commentaire),
                  c.commentaire.arg(r().messages_reponse[std::size_t(indice + (c.juste ? 0 : 7))]));
        EXPECT_EQ(texte(s.commentaire), c.juste ? kNoir : kRouge);
        EXPECT_EQ(texte(s.syl[1]), kBleu);
        EXPECT_EQ(texte(s.syl[2]), c.juste ? kNoir : kRouge);
        EXPECT_EQ(texte(s.syl[0]), kNoir);
        EXPECT_EQ(r().score, c.juste ? 6 : 4);
        EXPECT_EQ(r().progression_syllabes, 1);
    }
}

TEST_F(ClickQuiz, SyllabesNextPhraseComesOnADrawnColour) {
    Syllabes& s = dynamic_cast<Syllabes&>(ouvrir(Syllabes_, 0));
    for (Label* l : {s.label_mot, s.commentaire, s.syl[0], s.syl[2]})
        EXPECT_EQ(fond(l), kCyan);
    const QColor couleurs[] = {kCyan, kJaune, kVert};
    // Each round reaches a verdict, then scripts the colour draw, in 0 to 2, that the continue
    // click consumes; the drawn index picks from couleurs.
    for (int c : {1, 2, 0, 2}) {
        SCOPED_TRACE(c);
        click(s.syl[0]);
        p.random().pushInt(c, 0, 2);
        click(s.commentaire);
        for (Label* l : {s.label_mot, s.commentaire, s.syl[0], s.syl[1], s.syl[2]})
            EXPECT_EQ(fond(l), couleurs[c]) << l->objectName().toStdString();
        for (Label* l : {s.commentaire, s.syl[0], s.syl[1], s.syl[2]})
            EXPECT_EQ(texte(l), kNoir) << l->objectName().toStdString();
        EXPECT_EQ(s.commentaire->caption(), Syllabes::kConsigne);
        EXPECT_EQ(s.etat, QuizClic::Attente);
    }
    // A visit from the start screen keeps the colour of the last phrase.
    click(s.retour);
    click(depart().anim[Syllabes_]);
    EXPECT_EQ(fond(s.label_mot), kVert);
}

TEST_F(ClickQuiz, SyllabesAGroupNumberOutsideOneToFourLeavesTheLetterGroups) {
    Syllabes& s = syllabes();
    // The first field is a group number. Group 4 gives eau/o/au and group 2 gives c/qu/k; 7 and 0
    // change nothing, so the previous groups stay on the cards.
    s.setListe({QStringLiteral("4,Un chap--,Un chapeau,0"), QStringLiteral("7,Le ca--é,Le café,2"),
                QStringLiteral("0,Un --,Un x,1"), QStringLiteral("2,Un --imono,Un kimono,2")});
    ouvrir(Syllabes_, 0);
    EXPECT_EQ(legendes(s), QStringList({"eau", "o", "au"}));
    for (int ligne : {1, 2}) {
        SCOPED_TRACE(ligne);
        ouvrir(Syllabes_, ligne);
        EXPECT_EQ(legendes(s), QStringList({"eau", "o", "au"}));
        click(s.syl[0]);
        EXPECT_EQ(s.etat, QuizClic::Verdict) << "the phrase is still asked and judged";
    }
    ouvrir(Syllabes_, 3);
    EXPECT_EQ(legendes(s), QStringList({"c", "qu", "k"}));
}

// --- what the three share ----------------------------------------------------

TEST_F(ClickQuiz, EveryListStartsAgainAfterItsLastRow) {
    for (const Quiz& q : kQuizzes) {
        SCOPED_TRACE(q.nom);
        QuizClic& z = quiz(q.personnage);
        ASSERT_EQ(z.liste().size(), q.lignes);
        ouvrir(q.personnage, 0);
        // The first row's question is saved so the wrap can be checked against it.
        const QString premier = z.enonce->caption();
        // The last row, answered: the next question is the first row.
        ouvrir(q.personnage, q.lignes - 1);
        const QString dernier = z.enonce->caption();
        // Answering the last row sets the progression to the row count, 135 for animaux. Only the
        // continue click brings it back to 0 and asks row 0.
        repondre(z, true);
        EXPECT_EQ(z.progression(), q.lignes);
        click(z.commentaire);
        EXPECT_EQ(z.enonce->caption(), premier);
        EXPECT_EQ(z.progression(), 0);
        // A place past the end, or below 0 from an edited save file.
        for (int place : {q.lignes, q.lignes + 40, -3}) {
            ouvrir(q.personnage, place);
            EXPECT_EQ(z.enonce->caption(), premier) << place;
            EXPECT_EQ(z.progression(), 0);
        }
        // Rows 0 and lignes − 1 must differ, or the wrap checks above could not tell the two
        // apart.
        EXPECT_NE(dernier, premier);
    }
}

TEST_F(ClickQuiz, AWrongAnswerNeverTakesTheScoreBelowZero) {
    for (const Quiz& q : kQuizzes) {
        // Scores 0, 1 and 6 cover clamping at zero, reaching zero, and a plain loss: they give 0,
        // 0 and 5.
        for (int depart_ : {0, 1, 6}) {
            SCOPED_TRACE(std::string(q.nom) + " from " + std::to_string(depart_));
            r().score = depart_;
            QuizClic& z = ouvrir(q.personnage, 3);
            p.display().redraws.clear();
            repondre(z, false);
            EXPECT_EQ(r().score, std::max(0, depart_ - 1));
            // The score label is animated only when points were taken.
            EXPECT_EQ(dessins(QStringLiteral("label_score")).empty(), depart_ == 0);
            EXPECT_EQ(affiche(z.scoreLabel()),
                      QStringLiteral("Score\n") + QString::number(r().score));
            click(z.commentaire);
            repondre(z, true);
            // A right answer then adds the quiz's gain. For example, syllabes from 6 goes 5 → 6.
            EXPECT_EQ(r().score, std::max(0, depart_ - 1) + q.gain);
        }
    }
}

TEST_F(ClickQuiz, ClicksWhileAQuestionWaitsDoNothing) {
    for (const Quiz& q : kQuizzes) {
        SCOPED_TRACE(q.nom);
        QuizClic& z = ouvrir(q.personnage, 5);
        const QString enonce = z.enonce->caption(), commentaire = z.commentaire->caption();
        const QStringList cartes = legendes(z);
        const int score = r().score;
        p.sound().clear();
        p.display().redraws.clear();
        // Every control except the cards is clicked while the question waits.
        for (QWidget* w : std::initializer_list<QWidget*>{z.commentaire, z.scoreLabel(),
                                                          z.background(), z.enonce}) {
            click(w);
            EXPECT_EQ(z.etat, QuizClic::Attente) << w->objectName().toStdString();
        }
        EXPECT_EQ(z.enonce->caption(), enonce);
        EXPECT_EQ(z.commentaire->caption(), commentaire);
        EXPECT_EQ(legendes(z), cartes);
        EXPECT_EQ(z.progression(), 5);
        EXPECT_EQ(r().score, score);
        // None of these clicks may play a sound or redraw anything.
        EXPECT_TRUE(p.sound().played.empty());
        EXPECT_TRUE(p.display().redraws.empty());
    }
}

TEST_F(ClickQuiz, PraiseAndReproachTakeTurnsAcrossTheQuizzes) {
    // The message index lives in the shared record, so all three quizzes advance the same counter.
    r().indice_message = 4;
    // Eight answers, right and wrong, from one quiz to the next: the eighth
    // message is the first again.
    const std::pair<int, bool> reponses[] = {
        {Animaux_, true},   {Synonymes_, false}, {Syllabes_, true}, {Animaux_, false},
        {Syllabes_, false}, {Synonymes_, true},  {Animaux_, true},  {Syllabes_, true}};
    int indice = 4;
    for (const auto& [personnage, juste] : reponses) {
        QuizClic& z = ouvrir(personnage, 2);
        repondre(z, juste);
        const QString message = r().messages_reponse[std::size_t(indice + (juste ? 0 : 7))];
        EXPECT_TRUE(affiche(z.commentaire).contains(message))
            << z.objectName().toStdString() << ": " << affiche(z.commentaire).toStdString();
        // The index goes 4, 5, 6, 0, 1, 2, 3, 4 over the eight answers, so the eighth uses the
        // same message as the first and the counter ends at 5.
        indice = (indice + 1) % 7;
        EXPECT_EQ(r().indice_message, indice);
    }
    EXPECT_EQ(r().indice_message, 5);
}

TEST_F(ClickQuiz, TheHelpSheetLeavesTheQuestionOrTheVerdictAsItWas) {
    for (const Quiz& q : kQuizzes) {
        for (bool repondu : {false, true}) {
            SCOPED_TRACE(std::string(q.nom) + (repondu ? ", verdict" : ", question"));
            QuizClic& z = ouvrir(q.personnage, 7);
            // Syllables are first moved to colour 1 by a verdict and a continue click, so a
            // restore that repaints the design colour would show up.
            if (q.personnage == Syllabes_) {
                // A phrase on another colour than the one of the design.
                click(z.cartes[0]);
                p.random().pushInt(1, 0, 2);
                click(z.background());
            }
            if (repondu)
                repondre(z, false);
            // Snapshots every visible trait of the quiz: state, captions, text and background
            // colours, the cards, and the help line where the quiz has one.
            auto etatVisible = [&] {
                QStringList v = {QString::number(z.etat),    z.enonce->caption(),
                                 z.commentaire->caption(),   z.scoreLabel()->caption(),
                                 texte(z.enonce).name(),     texte(z.commentaire).name(),
                                 fond(z.commentaire).name(), fond(z.enonce).name()};
                for (const Label* carte : z.cartes)
                    v << carte->caption() << texte(carte).name() << fond(carte).name();
                // Only the quizzes with a help line add its visibility to the snapshot.
                if (auto* aide_ = z.findChild<Label*>(QStringLiteral("label_aide")))
                    v << QString::number(aide_->isVisible());
                return v;
            };
            const QStringList avant = etatVisible();
            const int progression = z.progression();
            click(z.aide);
            EXPECT_EQ(game->stage().active(), &aide());
            click(aide().texte);
            EXPECT_EQ(game->stage().active(), &z);
            EXPECT_EQ(etatVisible(), avant);
            EXPECT_EQ(z.progression(), progression);
            // Coming back from the help sheet confines the cursor to the 800×600 play area again.
            EXPECT_EQ(p.cursor().confinement, QRect(0, 0, 800, 600));
            // The game goes on from there.
            if (repondu) {
                click(z.commentaire);
                EXPECT_EQ(z.etat, QuizClic::Attente);
                EXPECT_EQ(z.progression(), progression);
            } else {
                repondre(z, true);
                EXPECT_EQ(z.etat, QuizClic::Verdict);
                EXPECT_EQ(z.progression(), progression + 1);
            }
        }
    }
}

TEST_F(ClickQuiz, TheRightAnswerBlinksHoldingEverythingElse) {
    for (const Quiz& q : kQuizzes) {
        for (bool juste : {true, false}) {
            SCOPED_TRACE(std::string(q.nom) + (juste ? ", right" : ", wrong"));
            // With a score of 10, a wrong answer also takes a point, so the score label is always
            // animated and can be timed against the blinks.
            r().score = 10;
            QuizClic& z = ouvrir(q.personnage, 9);
            const QString clignotante = z.cartes[std::size_t(z.place_reponse)]->objectName();
            p.display().redraws.clear();
            const qint64 t0 = p.now();
            repondre(z, juste);
            const std::vector<qint64> flashs = dessins(clignotante, t0);
            // The right card blinks fois times. For animaux that is 10 redraws, with gaps of 50,
            // 50, 50 and so on.
            ASSERT_EQ(flashs.size(), std::size_t(2 * q.fois));
            for (int k = 0; k + 1 < int(flashs.size()); ++k)
                EXPECT_EQ(flashs[k + 1] - flashs[k], k % 2 == 0 ? q.msJaune : q.msBleu) << k;
            const std::vector<qint64> score = dessins(QStringLiteral("label_score"), t0);
            ASSERT_FALSE(score.empty());
            // The right saying blinks before its points are counted; every
            // other verdict counts first.
            if (q.personnage == Animaux_ && juste)
                EXPECT_LE(flashs.back() + q.msBleu, score.front());
            else
                EXPECT_LE(score.back(), flashs.front());
            // The verdict is drawn whole before the waits.
            EXPECT_EQ(dessins(z.objectName(), t0).front(), t0);
            // The whole verdict takes the blinks plus a fixed 240 ms, right or wrong. For example,
            // syllabes takes 4 × (75 + 100) + 240 = 940 ms.
            const qint64 duree = qint64(q.fois) * (q.msJaune + q.msBleu) + 12 * 20;
            EXPECT_EQ(p.now() - t0, duree);
            // Whichever card was clicked, the right one ends its blink in blue.
            EXPECT_EQ(texte(z.cartes[std::size_t(z.place_reponse)]), kBleu);
            click(z.retour);
        }
    }
}

TEST_F(ClickQuiz, ACardClickedDuringTheVerdictGoesOnWithoutJudging) {
    for (const Quiz& q : kQuizzes) {
        // The syllable quiz has three cards; the other two have four.
        for (int carte = 0; carte < (q.personnage == Syllabes_ ? 3 : 4); ++carte) {
            SCOPED_TRACE(std::string(q.nom) + " card " + std::to_string(carte));
            r().score = 10;
            QuizClic& z = ouvrir(q.personnage, 30);
            // The right answer on row 30 moves the progression to 31. The card click that follows
            // only goes on and must not move it again.
            repondre(z, true);
            const int score = r().score;
            p.display().redraws.clear();
            click(z.cartes[std::size_t(carte)]);
            EXPECT_EQ(z.etat, QuizClic::Attente);
            EXPECT_EQ(z.progression(), 31);
            EXPECT_EQ(r().score, score);
            // No score change, so the score label must not be redrawn.
            EXPECT_TRUE(dessins(QStringLiteral("label_score")).empty());
            for (const Label* c : z.cartes)
                EXPECT_EQ(texte(c), kNoir);
        }
    }
}

TEST_F(ClickQuiz, ClicksMadeDuringTheVerdictAreDropped) {
    // The verdict holds the screen (occupe): what is clicked meanwhile, a
    // card, the phrase, the background or "Retour", neither skips the verdict
    // nor judges twice. The next click made once it is shown goes on.
    for (const Quiz& q : kQuizzes) {
        SCOPED_TRACE(q.nom);
        r().score = 10;
        QuizClic& z = ouvrir(q.personnage, 11);
        // These clicks fall at 10 to 40 ms, well inside the verdict, which lasts at least 740 ms.
        p.after(10, [&] { click(z.cartes[0]); });
        p.after(20, [&] { click(z.enonce); });
        p.after(30, [&] { click(z.background()); });
        p.after(40, [&] { click(z.retour); });
        repondre(z, false);
        const QString verdict = z.commentaire->caption();
        // 2000 ms outlasts the longest verdict, 1240 ms for synonymes, so everything scheduled has
        // run.
        p.advance(2000);
        EXPECT_EQ(game->stage().active(), &z);
        EXPECT_EQ(z.etat, QuizClic::Verdict);
        EXPECT_EQ(z.occupe, 0);
        EXPECT_EQ(z.commentaire->caption(), verdict);
        // Row 11 was judged once: the progression is 12 and the score dropped from 10 to 9,
        // despite the four extra clicks.
        EXPECT_EQ(z.progression(), 12);
        EXPECT_EQ(r().score, 9);
        EXPECT_TRUE(p.cursor().shown());
        click(z.enonce);
        EXPECT_EQ(z.etat, QuizClic::Attente);
        EXPECT_EQ(z.progression(), 12);
        click(z.retour);
    }
}

TEST_F(ClickQuiz, LeavingDuringTheVerdict) {
    enum class Sortie { Retour, FenetreFermee };
    for (const Quiz& q : kQuizzes) {
        for (Sortie sortie : {Sortie::Retour, Sortie::FenetreFermee}) {
            SCOPED_TRACE(std::string(q.nom) +
                         (sortie == Sortie::Retour ? ", retour" : ", window closed"));
            // Each case starts a fresh game, because closing the window ends the one in progress.
            restartGame();
            jouer();
            r().score = 10;
            QuizClic& z = ouvrir(q.personnage, 20);
            repondre(z, false);
            ASSERT_EQ(z.etat, QuizClic::Verdict);
            const qint64 parti = p.now();
            if (sortie == Sortie::Retour) {
                click(z.retour);
            } else {
                EXPECT_TRUE(game->quitRequested());
            }
            p.advance(3000);
            EXPECT_TRUE(z.isHidden());
            // None of the quiz's own controls may be redrawn after leaving, even though the
            // verdict animation was still running.
            QStringList noms = {z.objectName(), z.enonce->objectName(),
                                QStringLiteral("commentaire"), QStringLiteral("label_aide")};
            for (const Label* carte : z.cartes)
                noms << carte->objectName();
            for (const fake::Redraw& d : p.display().redraws)
                EXPECT_FALSE(d.at > parti && noms.contains(d.widget))
                    << d.widget.toStdString() << " redrawn";
            if (sortie == Sortie::FenetreFermee) {
                EXPECT_TRUE(game->ended());
                // The answered row is behind the player in the save file.
                restartGame();
                jouer();
                // The save written on closing already holds the judged row 20 as done (21) and the
                // lost point (9).
                EXPECT_EQ(quiz(q.personnage).progression(), 21);
                EXPECT_EQ(r().score, 9);
                continue;
            }
            EXPECT_EQ(game->stage().active(), &depart());
            EXPECT_FALSE(p.cursor().confinement);
            EXPECT_TRUE(depart().timer().isActive());
            EXPECT_FALSE(depart().scoreLabel()->isHidden());
            // Coming back asks the next row afresh.
            click(depart().anim[q.personnage]);
            EXPECT_EQ(z.etat, QuizClic::Attente);
            EXPECT_EQ(z.progression(), 21);
            EXPECT_EQ(z.enonce->caption(), ouvrir(q.personnage, 21).enonce->caption());
            // The waiting instruction of the syllable quiz is black; the other two are blue.
            EXPECT_EQ(texte(z.commentaire), q.personnage == Syllabes_ ? kNoir : kBleu);
            for (const Label* carte : z.cartes)
                EXPECT_EQ(texte(carte), kNoir);
            if (auto* aide_ = z.findChild<Label*>(QStringLiteral("label_aide"))) {
                EXPECT_TRUE(aide_->isHidden());
            }
        }
    }
}

TEST_F(ClickQuiz, DamagedRowsAskWhatTheyCanWithoutFailing) {
    // The rows hold no comma, no gap, and nothing at all. With two identical names, only one
    // distinct decoy can be drawn.
    animaux().setListe({QStringLiteral("Pas de virgule ni de tirets"), QString()});
    animaux().setNoms({QStringLiteral("chat"), QStringLiteral("chat")});
    // The synonyms rows have an out-of-range answer number and a single field; the syllables rows
    // stop before their answer or hold only a group.
    synonymes().setListe({QStringLiteral("mot,seul,9"), QStringLiteral("x")});
    syllabes().setListe({QStringLiteral("1,sans fin"), QStringLiteral("3"), QString()});
    for (const Quiz& q : kQuizzes) {
        for (int ligne : {0, 1}) {
            SCOPED_TRACE(std::string(q.nom) + " row " + std::to_string(ligne));
            QuizClic& z = ouvrir(q.personnage, ligne);
            // Every card of every damaged row must still give a verdict, and every verdict must
            // still go on.
            for (Label* carte : z.cartes) {
                click(carte);
                EXPECT_EQ(z.etat, QuizClic::Verdict);
                click(z.commentaire);
                EXPECT_EQ(z.etat, QuizClic::Attente);
            }
        }
    }
    // With one name for three decoys, the cards that cannot differ stay empty.
    ouvrir(Animaux_, 0);
    const QStringList l = legendes(animaux());
    // One card shows "chat" and the other three stay empty; no card is left waiting for a fresh
    // draw.
    EXPECT_EQ(l.count(QStringLiteral("chat")), 1);
    EXPECT_EQ(l.count(QString()), 3);
}

TEST_F(ClickQuiz, EveryRowAndItsVerdictFitTheirLabels) {
    // The widest name the roster can make, and the widest message of each kind.
    r().prenom = QStringLiteral("Mmmmmmmmmmmmm");
    r().preparer_messages();
    // Returns the index of the widest of the seven messages starting at depuis: 0 for praise, 7
    // for reproaches.
    auto plusLarge = [&](QuizClic& z, int depuis) {
        const QFontMetrics m(z.commentaire->font());
        int meilleur = depuis;
        for (int i = depuis; i < depuis + 7; ++i)
            if (m.horizontalAdvance(r().messages_reponse[std::size_t(i)]) >
                m.horizontalAdvance(r().messages_reponse[std::size_t(meilleur)]))
                meilleur = i;
        return meilleur;
    };
    // A wrapping label only has to fit its height. Any other label has to fit its size hint in
    // both width and height.
    auto tient = [](const Label* l) {
        if (l->wordWrap())
            return l->textHeight() <= l->height();
        return l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height();
    };
    auto verifier = [&](const QuizClic& z, const char* moment) {
        std::vector<const Label*> labels = {z.enonce, z.commentaire};
        labels.insert(labels.end(), z.cartes.begin(), z.cartes.end());
        if (auto* aide_ = z.findChild<Label*>(QStringLiteral("label_aide")))
            labels.push_back(aide_);
        // "!", "?", ":" and ";" never start a line, away from their word.
        for (const Label* l : {z.enonce, z.commentaire})
            EXPECT_EQ(ligneMalCoupee(l), QString())
                << moment << ", " << l->objectName().toStdString() << ": "
                << lignes(l).join(u'|').toStdString();
        for (const Label* l : labels)
            EXPECT_TRUE(tient(l)) << moment << ", " << l->objectName().toStdString() << ": "
                                  << affiche(l).toStdString() << " (" << l->textHeight() << " in "
                                  << l->height() << ", " << l->sizeHint().width() << " in "
                                  << l->width() << ")";
    };
    for (const Quiz& q : kQuizzes) {
        QuizClic& z = quiz(q.personnage);
        for (int ligne = 0; ligne < q.lignes; ++ligne) {
            SCOPED_TRACE(std::string(q.nom) + ": " + z.liste()[ligne].toStdString());
            for (bool juste : {true, false}) {
                ouvrir(q.personnage, ligne);
                verifier(z, "asked");
                // Taking the index modulo 7 brings a reproach back to its slot. For example, if
                // the widest reproach is at 10, the index becomes 3, and a wrong answer reads 3 +
                // 7 = 10.
                r().indice_message = qint16(plusLarge(z, juste ? 0 : 7) % 7);
                // A wrong answer chooses the widest wrong card.
                int choix = z.place_reponse;
                if (!juste) {
                    choix = (z.place_reponse + 1) % int(z.cartes.size());
                    for (int i = 0; i < int(z.cartes.size()); ++i)
                        if (i != z.place_reponse &&
                            z.cartes[std::size_t(i)]->sizeHint().width() >
                                z.cartes[std::size_t(choix)]->sizeHint().width())
                            choix = i;
                }
                click(z.cartes[std::size_t(choix)]);
                verifier(z, juste ? "right" : "wrong");
            }
        }
    }
    // Every decoy name fits a card.
    Animaux& a = dynamic_cast<Animaux&>(ouvrir(Animaux_, 0));
    // Every name is written into one card and checked alone, including names no draw has put on a
    // card yet.
    for (const QString& n : a.noms_animaux()) {
        a.reponse[0]->setCaption(n);
        EXPECT_TRUE(tient(a.reponse[0])) << n.toStdString();
    }
}
