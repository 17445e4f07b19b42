/*
 * Tests the help sheet: the 57 help rows split into thirteen numbered sections, the text the sheet
 * builds for the screen that asked for help, the sheet being made on first request and then
 * reused, and how closing it returns to the exercise. Fixture tests start on the start screen,
 * open an exercise by clicking its character, click its help image, close the sheet by clicking
 * its text or background, then leave with Retour. texteSection is also checked directly on small
 * row lists with missing or look-alike markers.
 */
#include "support/game_fixture.h"

using namespace zm;
using namespace zm::testing;

namespace {

// Index of each exercise among the start screen's characters.
enum Personnage : int {
    Bonneteau = 0,
    Animaux = 1,
    Femelles = 2,
    Trous = 3,
    // Only the screens these tests name are listed; the others are reached by their index in
    // loops.
    Lecture2 = 6,
    Pluriels = 10
};

// SetUp builds the game and then chooses the current player, so every test begins on the start
// screen.
struct HelpSheet : GameTest {
    void SetUp() override {
        startGame();
        jouer();
    }
    // Clicks the k-th character on the start screen and returns the exercise screen it opens,
    // whose aide and retour widgets the tests then click.
    EcranEpreuve& open(int k) {
        click(depart().anim[k]);
        return epreuve(k);
    }
    QString shownText() { return aide().texte->caption(); }
};

// Rows expected under both the Femelles and the Pluriels titles.
const QStringList kSection3 = {
    QStringLiteral("Ecrivez dans le cadre prévu à cet effet la réponse à la question posée puis "
                   "appuyez sur la touche ENTREE afin d'obtenir la correction."),
    QStringLiteral("N'oubliez surtout pas les accents !"),
    QStringLiteral("Lisez bien la question posée !!!"),
    QStringLiteral("Une victoire vous rapporte deux points. Un échec vous coûte un point et la "
                   "bonne réponse vous est fournie."),
    QStringLiteral("Ces points vous serviront pour miser dans certains jeux de Zibelou Malice.")};

// Expected sheet text: title, a blank line, each row ending in "\r\n", then a blank line and the
// closing invitation; e.g. title "T" and rows {"Un."} give "T\n\nUn.\r\n\nUn clic pour retourner
// au jeu...".
QString sheet(const QString& title, const QStringList& rows) {
    QString text = title + QStringLiteral("\n\n");
    for (const QString& row : rows)
        text += row + QStringLiteral("\r\n");
    return text + QStringLiteral("\nUn clic pour retourner au jeu...");
}

} // namespace

// A row that parses as an integer is a section marker; markers must run 1 to 13 in order, with at
// least one paragraph before each new marker, and the list ends on "13", so the last section has a
// closing marker.
TEST(HelpTexts, AreThirteenMarkersWithTheirParagraphs) {
    const QStringList rows = lignesAide();
    ASSERT_EQ(rows.size(), 57);
    int marker = 0;
    int paragraphs = 0;
    for (const QString& row : rows) {
        EXPECT_FALSE(row.trimmed().isEmpty());
        EXPECT_EQ(row, row.trimmed()) << "no stray blanks: rows are matched exactly";
        bool isNumber = false;
        const int n = row.toInt(&isNumber);
        if (isNumber) {
            EXPECT_EQ(n, marker + 1);
            // The first marker is the only one allowed to have no paragraphs before it.
            EXPECT_TRUE(marker == 0 || paragraphs > 0) << "section " << marker << " is empty";
            marker = n;
            paragraphs = 0;
        } else {
            ++paragraphs;
        }
    }
    EXPECT_EQ(marker, 13);
    EXPECT_EQ(rows.last(), QStringLiteral("13"));
    // The betting games end on their stake.
    const QString stake = QStringLiteral(
        "En cas de réussite vous remportez le double de votre mise sinon vous perdez cette "
        "dernière !");
    // The row just before markers "6" and "10", the last row of the sections they close, must be
    // the stake sentence.
    for (const char* section : {"6", "10"})
        EXPECT_EQ(rows[rows.indexOf(QString::fromLatin1(section)) - 1], stake) << section;
}

TEST_F(HelpSheet, ShowsTheSectionOfTheCallingScreen) {
    struct Case {
        int screen;
        QString title;
        QStringList rows;
    };
    const Case cases[] = {{Femelles, QStringLiteral("LES ANIMAUX EN FAMILLE"), kSection3},
                          {Pluriels, QStringLiteral("FEMININS ET PLURIELS"), kSection3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        click(open(c.screen).aide);
        EXPECT_EQ(game->stage().active(), &aide());
        EXPECT_EQ(shownText(), sheet(c.title, c.rows));
        // Closing the sheet returns to the exercise, and Retour goes back to the start screen, so
        // the next case can open its own screen.
        click(aide().texte);
        click(epreuve(c.screen).retour);
    }
}

// Made when help is first asked for, not at the start, and made once.
TEST_F(HelpSheet, IsMadeTheFirstTimeHelpIsAskedForThenKept) {
    // Counts the help sheets under the stage at each call, so each check sees the current state.
    const auto sheets = [this] { return game->stage().findChildren<FeuilleAide*>(); };
    EXPECT_TRUE(sheets().isEmpty());
    // Femelles comes twice to show that reopening a screen already visited still reuses the one
    // sheet.
    for (int k : {Femelles, Pluriels, Femelles}) {
        click(open(k).aide);
        ASSERT_EQ(sheets().size(), 1);
        EXPECT_EQ(game->stage().active(), sheets().front());
        EXPECT_FALSE(sheets().front()->isHidden());
        click(sheets().front()->texte);
        EXPECT_EQ(game->stage().active(), &epreuve(k));
        click(epreuve(k).retour);
    }
}

TEST_F(HelpSheet, EveryHelpImageOpensItsOwnNonEmptySection) {
    const QStringList rows = lignesAide();
    for (int k = 0; k < 14; ++k) {
        const DescriptionEpreuve& d = descriptionsEpreuves()[std::size_t(k)];
        SCOPED_TRACE(d.nom.toStdString());
        EcranEpreuve& screen = open(k);
        // Lecture2 is the only exercise without a help image.
        if (k == Lecture2) {
            EXPECT_EQ(screen.aide, nullptr);
        } else {
            ASSERT_NE(screen.aide, nullptr);
            click(screen.aide);
            EXPECT_EQ(d.fin.toInt(), d.premier.toInt() + 1);
            // The section is the rows strictly between the two markers: with premier at index i
            // and fin at index j it is rows i+1 to j-1.
            const qsizetype from = rows.indexOf(d.premier) + 1;
            const QStringList section = rows.mid(from, rows.indexOf(d.fin) - from);
            EXPECT_FALSE(section.isEmpty());
            EXPECT_EQ(shownText(), sheet(d.titre, section));
            // The whole section fits the paper of the sheet, and no line
            // begins with a sign torn from its word.
            EXPECT_LE(aide().texte->textHeight(), aide().texte->height());
            EXPECT_EQ(ligneMalCoupee(aide().texte), QString())
                << lignes(aide().texte).join(u'|').toStdString();
            // Closes through the background, where the other tests click the text.
            click(aide().background());
        }
        click(screen.retour);
    }
}

TEST_F(HelpSheet, TheLastSectionStopsAtTheClosingMarker) {
    click(open(Trous).aide);
    const QStringList rows = lignesAide();
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("LES MOTS VOLES\n\n")));
    // Trous's section closes on the final "13", so its last row is the one just before it.
    EXPECT_TRUE(shownText().endsWith(rows[rows.size() - 2] +
                                     QStringLiteral("\r\n\nUn clic pour retourner au jeu...")));
}

TEST(HelpTexts, AMissingMarkerShowsOnlyTheTitle) {
    const QStringList rows = {QStringLiteral("1"), QStringLiteral("Un."), QStringLiteral("2")};
    // No start marker: only the title is shown.
    EXPECT_EQ(FeuilleAide::texteSection(rows, QStringLiteral("T"), QStringLiteral("7"),
                                        QStringLiteral("8")),
              sheet(QStringLiteral("T"), {}));
    // A missing end marker stops at the last row.
    EXPECT_EQ(FeuilleAide::texteSection(rows, QStringLiteral("T"), QStringLiteral("2"),
                                        QStringLiteral("3")),
              sheet(QStringLiteral("T"), {}));
    // Start "1" with no "9" takes every row after "1" up to the end, the marker "2" included.
    EXPECT_EQ(FeuilleAide::texteSection(rows, QStringLiteral("T"), QStringLiteral("1"),
                                        QStringLiteral("9")),
              sheet(QStringLiteral("T"), {QStringLiteral("Un."), QStringLiteral("2")}));
    // Markers match whole rows only.
    EXPECT_EQ(
        FeuilleAide::texteSection({QStringLiteral("10"), QStringLiteral("Dix."),
                                   QStringLiteral("1"), QStringLiteral("Un."), QStringLiteral("2")},
                                  QStringLiteral("T"), QStringLiteral("1"), QStringLiteral("2")),
        sheet(QStringLiteral("T"), {QStringLiteral("Un.")}));
}

TEST_F(HelpSheet, ClosingItResumesTheExerciseConfinedAgain) {
    EcranEpreuve& screen = open(Animaux);
    EXPECT_EQ(screen.scoreLabel()->caption(), QStringLiteral("Score\r0"));
    EXPECT_EQ(p.cursor().confinement, QRect(0, 0, 800, 600));
    EXPECT_TRUE(p.cursor().shown());

    // The score changes without the label being rewritten, so a label still reading "Score\r0"
    // after closing proves the exercise was resumed rather than restarted.
    r().score = 5;
    r().cacher_souris();
    click(screen.aide);
    EXPECT_TRUE(p.cursor().shown()) << "the sheet closes by a click";
    EXPECT_EQ(r().retour_aide, 1);
    EXPECT_EQ(p.cursor().position, QPoint(400, 300));
    click(aide().texte);
    EXPECT_EQ(game->stage().active(), &screen);
    EXPECT_EQ(r().retour_aide, 0);
    EXPECT_EQ(p.cursor().confinement, QRect(0, 0, 800, 600));
    EXPECT_TRUE(p.cursor().shown());
    // Resumed, not started afresh: the score label was not rewritten.
    EXPECT_EQ(screen.scoreLabel()->caption(), QStringLiteral("Score\r0"));

    // Leaving while the help was open last time still starts afresh.
    click(screen.aide);
    click(aide().texte);
    click(screen.retour);
    // Reopening after a return to the start screen rewrites the label from the new score, 5.
    open(Animaux);
    EXPECT_EQ(screen.scoreLabel()->caption(), QStringLiteral("Score\r5"));
}

TEST_F(HelpSheet, ExercisesHaveTheirBackLabelAndFrame) {
    for (int k = 0; k < 14; ++k) {
        const DescriptionEpreuve& d = descriptionsEpreuves()[std::size_t(k)];
        SCOPED_TRACE(d.nom.toStdString());
        const EcranEpreuve& screen = epreuve(k);
        // The back button's object name follows the description's sortie flag, while its caption
        // is "Retour" either way.
        EXPECT_EQ(screen.retour->objectName(), d.sortie ? "sortie" : "retour");
        EXPECT_EQ(screen.retour->caption(), "Retour");
        EXPECT_EQ(screen.commentaire != nullptr, d.commentaire);
        EXPECT_NE(screen.scoreLabel(), nullptr);
    }
    EXPECT_EQ(epreuve(Bonneteau).objectName(), QStringLiteral("bonneteau"));
}
