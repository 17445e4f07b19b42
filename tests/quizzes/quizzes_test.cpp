/*
 * Drives the Femelles, Pluriels and Verbes typed-answer quizzes through the game fixture. Each
 * quiz is opened by clicking one of the start screen's animations, and an answer is judged by
 * pressing Enter in its answer box. Enter is pressed twice for each question: the first press
 * judges the answer, the second leaves the correction and moves to the next row. openAt fixes a
 * quiz's place in its list by leaving the quiz, writing the row index into the player's Routines
 * progression field, and opening the quiz again. Tests then check the correction text, colours,
 * score, sound and saved place.
 */
#include "quizzes/femelles.h"
#include "quizzes/pluriels.h"
#include "quizzes/verbes.h"
#include "support/game_fixture.h"

#include <QLineEdit>

using namespace zm;
using namespace zm::testing;

namespace {

// Indices into depart().anim and into epreuve() for the three quiz screens; the same index opens a
// screen and fetches it.
enum Personnage : int { Femelles_ = 2, Pluriels_ = 10, Verbes_ = 13 };

struct Quiz : GameTest {
    // Every test begins in play, so depart() is the active screen and clicks on its animations
    // open the quizzes.
    void SetUp() override {
        startGame();
        jouer();
    }
    // Clicking animation k opens screen k. The dynamic_cast to a reference throws std::bad_cast if
    // that screen is not a T, so a wrong index fails the test at once.
    template <class T> T& open(int k) {
        click(depart().anim[k]);
        return dynamic_cast<T&>(epreuve(k));
    }
    // Types a text in the answer box (replacing it) and presses Enter.
    void enter(QuizSaisie& quiz, const QString& typed) {
        // Once an answer is judged the box is read-only. Its text is left alone, so this Enter
        // only moves on, just as a player could not type there either.
        if (!quiz.reponse->isReadOnly())
            quiz.reponse->setText(typed);
        FakePlatform::key(quiz.reponse, Qt::Key_Return, QStringLiteral("\r"));
    }
    // Enter with no typing, for the second press that leaves a correction.
    void enter(QuizSaisie& quiz) { FakePlatform::key(quiz.reponse, Qt::Key_Return, "\r"); }
    // Points the quiz at a row of its list and asks it afresh.
    template <class T> T& openAt(int k, int Routines::*progression, const QString& row) {
        T& quiz = open<T>(k);
        // indexOf needs the row exactly as it is written in the quiz's list. A missing row gives
        // -1, and the expectation names that row.
        const qsizetype i = quiz.liste().indexOf(row);
        EXPECT_GE(i, 0) << row.toStdString();
        // The quiz is left before its place is written, so the new place is picked up by the
        // following open.
        click(quiz.retour);
        r().*progression = int(i);
        return open<T>(k);
    }
    static QColor textColour(QuizSaisie& q) { return q.reponse->palette().color(QPalette::Text); }
    static QColor boxColour(QuizSaisie& q) { return q.reponse->palette().color(QPalette::Base); }
    // Gives line n of the label's shown text. QList::value returns an empty string when n is past
    // the last line, so a short correction compares as empty rather than failing.
    static QString line(Label* label, int n) { return affiche(label).split(u'\n').value(n); }
};

} // namespace

// Rows are quiz-list lines. Trimming and letter case are ignored, but accents are not: elephante
// and anesse are wrong. The box then shows the typed text trimmed and lowercased.
TEST_F(Quiz, FemellesJudgesTheTypedAnswer) {
    struct Case {
        QString row, typed, shown;
        bool right;
        QString correction;
    };
    const Case cases[] = {
        {"2,du sanglier,marcassin,le", "  Marcassin ", "marcassin", true,
         "Le PETIT du sanglier est bien le MARCASSIN !"},
        {"2,du sanglier,marcassin,le", "marcasin", "marcasin", false,
         "Le PETIT du sanglier est le MARCASSIN !"},
        {"1,de l'éléphant,éléphante,l'", "elephante", "elephante", false,
         "La FEMELLE de l'éléphant est l'ÉLÉPHANTE !"},
        {"1,de l'éléphant,éléphante,l'", "ÉLÉPHANTE", "éléphante", true,
         "La FEMELLE de l'éléphant est bien l'ÉLÉPHANTE !"},
        {"1,du tigre,tigresse,la", "tigresse", "tigresse", true,
         "La FEMELLE du tigre est bien la TIGRESSE !"},
        {"1,de l'âne,ânesse,l'", "anesse", "anesse", false, "La FEMELLE de l'âne est l'ÂNESSE !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString() + " / " + c.typed.toStdString());
        r().score = 5;
        auto& quiz = openAt<Femelles>(Femelles_, &Routines::progression_femelles, c.row);
        const int row = r().progression_femelles;
        // The first line of the correction is read before answering. Praise sits at indice_message
        // and the matching reproach seven entries further on, so index 3 would give entry 3 when
        // right and entry 10 when wrong.
        const QString praise =
            r().messages_reponse[std::size_t(r().indice_message) + (c.right ? 0 : 7)];
        enter(quiz, c.typed);
        EXPECT_EQ(quiz.reponse->text(), c.shown);
        EXPECT_TRUE(quiz.reponse->isReadOnly());
        EXPECT_EQ(affiche(quiz.solution), praise + "\n" + c.correction +
                                              "\nAppuyez sur la touche ENTREE pour continuer...");
        const QColor colour = c.right ? QColor(0, 0, 255) : QColor(255, 0, 0);
        EXPECT_EQ(textColour(quiz), colour);
        EXPECT_EQ(quiz.article->palette().color(QPalette::WindowText), colour);
        // A right answer adds 2 and a wrong one takes 1: from 5 that gives 7 or 4.
        EXPECT_EQ(r().score, c.right ? 7 : 4);
        // The sound played last ends in .vic for a right answer and .def for a wrong one.
        EXPECT_EQ(p.sound().played.back().name.endsWith(c.right ? ".vic" : ".def"), true);
        // The saved place moves on by one as soon as the answer is judged, before the second
        // Enter.
        EXPECT_EQ(r().progression_femelles, row + 1);
        click(quiz.retour);
    }
}

// From 1 a wrong answer falls to 0; from 0 it stays at 0.
TEST_F(Quiz, AWrongAnswerNeverTakesTheScoreBelowZero) {
    for (int start : {0, 1}) {
        SCOPED_TRACE(start);
        r().score = start;
        auto& quiz = openAt<Femelles>(Femelles_, &Routines::progression_femelles,
                                      QStringLiteral("2,du sanglier,marcassin,le"));
        // Clearing the redraw list counts only the redraws caused by this answer.
        p.display().redraws.clear();
        enter(quiz, QStringLiteral("cochon"));
        EXPECT_EQ(r().score, 0);
        // The score label pulses only when points are taken.
        EXPECT_EQ(p.display().redraws.empty(), start == 0);
        click(quiz.retour);
    }
}

// Three spaces are not judged: the box is emptied, etat_reponse stays 0, and both the place and
// the question stay as they were.
TEST_F(Quiz, EnterOnABlankBoxOrTwiceAfterAnAnswer) {
    auto& quiz = open<Femelles>(Femelles_);
    const QString asked = quiz.question->caption();
    enter(quiz, QStringLiteral("   "));
    EXPECT_EQ(quiz.reponse->text(), QString());
    EXPECT_EQ(quiz.etat_reponse, 0);
    EXPECT_EQ(r().progression_femelles, 0);
    EXPECT_EQ(quiz.question->caption(), asked);

    // The first Enter judges; the second only moves on, with no second scoring. It resets
    // etat_reponse to 0, asks a new question, and shows an empty, writable black box with the
    // standing instructions.
    enter(quiz, QStringLiteral("marcassin"));
    const int score = r().score;
    enter(quiz);
    EXPECT_EQ(r().score, score) << "judged once only";
    EXPECT_EQ(quiz.etat_reponse, 0);
    EXPECT_EQ(r().progression_femelles, 1);
    EXPECT_NE(quiz.question->caption(), asked);
    EXPECT_FALSE(quiz.reponse->isReadOnly());
    EXPECT_EQ(quiz.reponse->text(), QString());
    EXPECT_EQ(affiche(quiz.solution), QuizSaisie::kConsigne);
    EXPECT_EQ(textColour(quiz), QColor(0, 0, 0));
}

TEST_F(Quiz, EveryListStartsAgainAfterItsLastRow) {
    struct Case {
        int screen;
        int Routines::*progression;
        QString firstQuestion;
    };
    const Case cases[] = {
        {Femelles_, &Routines::progression_femelles, "Comment s'appelle le PETIT du sanglier ?"},
        {Pluriels_, &Routines::progression_pluriels,
         "Connaissez-vous le PLURIEL de ce mot ou de cette expression ?"},
        {Verbes_, &Routines::progression_verbes,
         "Quel est l'infinitif de PRÉVIS dans la phrase suivante ?"}};
    for (const Case& c : cases) {
        auto& quiz = dynamic_cast<QuizSaisie&>(epreuve(c.screen));
        SCOPED_TRACE(quiz.objectName().toStdString());
        // size() - 1 is the last row, so one judged answer and the Enter after it must bring the
        // place back to 0 and ask the list's first question.
        r().*c.progression = int(quiz.liste().size()) - 1;
        click(depart().anim[c.screen]);
        enter(quiz, QStringLiteral("non"));
        enter(quiz);
        EXPECT_EQ(quiz.question->caption(), c.firstQuestion);
        EXPECT_EQ(r().*c.progression, 0);
        // An edited save file may hold anything: the list starts again too.
        click(quiz.retour);
        // A negative place such as -40 is also reset on opening, giving the first question again.
        r().*c.progression = -40;
        click(depart().anim[c.screen]);
        EXPECT_EQ(quiz.question->caption(), c.firstQuestion);
        click(quiz.retour);
    }
}

// indice_message is one counter shared by the three quizzes, stepping through 0 to 6 and wrapping.
// From 5, a right answer in Femelles shows praise 5. A wrong answer in Pluriels then shows
// reproach 6 + 7 = 13. A right answer in Verbes shows praise 0, and the counter is left at 1.
TEST_F(Quiz, PraiseAndReproachTakeTurnsAcrossTheQuizzes) {
    r().indice_message = 5;
    auto& femelles = open<Femelles>(Femelles_);
    enter(femelles, QStringLiteral("marcassin"));
    EXPECT_EQ(line(femelles.solution, 0), r().messages_reponse[5]);
    click(femelles.retour);
    auto& pluriels = open<Pluriels>(Pluriels_);
    enter(pluriels, QStringLiteral("tonneau"));
    EXPECT_EQ(line(pluriels.solution, 0), r().messages_reponse[6 + 7]);
    click(pluriels.retour);
    auto& verbes = open<Verbes>(Verbes_);
    enter(verbes, QStringLiteral("prévoir"));
    EXPECT_EQ(line(verbes.solution, 0), r().messages_reponse[0]);
    EXPECT_EQ(r().indice_message, 1);
}

TEST_F(Quiz, TheHelpSheetLeavesTheQuestionAsItWas) {
    auto& quiz = open<Femelles>(Femelles_);
    quiz.reponse->setText(QStringLiteral("marc"));
    click(quiz.aide);
    // Leaving the help by clicking its text brings back the quiz with the half-typed answer still
    // open.
    click(aide().texte);
    EXPECT_EQ(quiz.reponse->text(), QStringLiteral("marc"));
    EXPECT_FALSE(quiz.reponse->isReadOnly());
    enter(quiz, QStringLiteral("marcassin"));
    const QString correction = affiche(quiz.solution);
    click(quiz.aide);
    // Leaving the help by its background after judging keeps the correction, the read-only box and
    // etat_reponse 1.
    click(aide().background());
    EXPECT_EQ(affiche(quiz.solution), correction);
    EXPECT_TRUE(quiz.reponse->isReadOnly());
    EXPECT_EQ(quiz.etat_reponse, 1);
}

TEST_F(Quiz, ComingBackAsksTheUnansweredQuestionOrTheNextOne) {
    auto& quiz = open<Femelles>(Femelles_);
    const QString first = quiz.question->caption();
    click(quiz.retour);
    click(depart().anim[Femelles_]);
    // Leaving without answering and coming back asks the same question.
    EXPECT_EQ(quiz.question->caption(), first);
    enter(quiz, QStringLiteral("marcassin"));
    click(quiz.retour);
    click(depart().anim[Femelles_]);
    // Leaving after an answer and coming back asks the next one, in a fresh, open box.
    EXPECT_NE(quiz.question->caption(), first);
    EXPECT_EQ(quiz.etat_reponse, 0);
    EXPECT_FALSE(quiz.reponse->isReadOnly());

    // The place is kept with the player for the next run.
    click(quiz.retour);
    // After these presses on quitter and a restart, the saved place still reads 1.
    press(depart().quitter, Qt::LeftButton);
    press(depart().quitter, Qt::RightButton);
    restartGame();
    jouer();
    EXPECT_EQ(r().progression_femelles, 1);
}

TEST_F(Quiz, FemellesColoursTheBoxesByQuestionType) {
    auto& quiz = openAt<Femelles>(Femelles_, &Routines::progression_femelles,
                                  QStringLiteral("1,du tigre,tigresse,la"));
    // A fresh start leaves the boxes as they were.
    EXPECT_EQ(boxColour(quiz), QColor(Qt::white));
    EXPECT_EQ(quiz.question->caption(), QStringLiteral("Quelle est la FEMELLE du tigre ?"));
    EXPECT_EQ(quiz.article->caption(), QStringLiteral("la"));
    // The tigre row is a female question. Each of the next six questions must colour the answer
    // box and the article alike: cyan with a 'Quelle est la FEMELLE' question when type_question
    // is 1, yellow with a 'Comment' question otherwise.
    for (int i = 0; i < 6; ++i) {
        enter(quiz, QStringLiteral("x"));
        enter(quiz);
        const bool female = quiz.type_question == 1;
        EXPECT_EQ(boxColour(quiz), female ? QColor(0, 255, 255) : QColor(255, 255, 0));
        EXPECT_EQ(quiz.article->backgroundColour(), boxColour(quiz));
        EXPECT_TRUE(quiz.question->caption().startsWith(
            female ? QStringLiteral("Quelle est la FEMELLE ") : QStringLiteral("Comment")));
    }
}

TEST_F(Quiz, PlurielsAsksTheChangingWordOnly) {
    auto& quiz = openAt<Pluriels>(Pluriels_, &Routines::progression_pluriels,
                                  QStringLiteral("2,il est malin,maligne,elle est"));
    EXPECT_EQ(quiz.question->caption(),
              QStringLiteral("Connaissez vous le FEMININ de ce mot ou de cette expression ?"));
    // For a row starting with 2 the question asks for the feminine. The second field is shown
    // uppercased and the fourth sits in the article label, with a yellow box.
    EXPECT_EQ(quiz.singulier->caption(), QStringLiteral("IL EST MALIN"));
    EXPECT_EQ(quiz.article->caption(), QStringLiteral("elle est"));
    EXPECT_EQ(boxColour(quiz), QColor(255, 255, 0));
    // Typing the article with the word is wrong: only the changing word, maligne, is expected. The
    // correction joins the uppercased question text and the full answer with an arrow.
    enter(quiz, QStringLiteral("elle est maligne"));
    EXPECT_EQ(line(quiz.solution, 1), QStringLiteral("IL EST MALIN --> ELLE EST MALIGNE"));
    EXPECT_EQ(line(quiz.solution, 2), QStringLiteral("Appuyez sur ENTREE pour continuer..."));
    EXPECT_EQ(textColour(quiz), QColor(255, 0, 0));
    click(quiz.retour);

    auto& eau = openAt<Pluriels>(Pluriels_, &Routines::progression_pluriels,
                                 QStringLiteral("1,de l'eau,eaux,des"));
    EXPECT_EQ(eau.question->caption(),
              QStringLiteral("Connaissez-vous le PLURIEL de ce mot ou de cette expression ?"));
    EXPECT_EQ(boxColour(eau), QColor(0, 255, 255));
    // Letter case is ignored, so Eaux is right and shown in blue. A row starting with 1 asks for
    // the plural, in a cyan box.
    enter(eau, QStringLiteral("Eaux"));
    EXPECT_EQ(line(eau.solution, 1), QStringLiteral("DE L'EAU --> DES EAUX"));
    EXPECT_EQ(textColour(eau), QColor(0, 0, 255));
}

// The feminine question is worded FÉMININ only when it follows an answer.
TEST_F(Quiz, PlurielsWordsTheFeminineDifferentlyAfterAnAnswer) {
    auto& quiz = open<Pluriels>(Pluriels_);
    // Go on until a feminine question comes after an answer.
    int asked = 0;
    do {
        enter(quiz, QStringLiteral("x"));
        enter(quiz);
    } while (quiz.type_question == 1 && ++asked < 40);
    ASSERT_NE(quiz.type_question, 1);
    EXPECT_EQ(quiz.question->caption(),
              QStringLiteral("Connaissez-vous le FÉMININ de ce mot ou de cette expression ?"));
}

// Verbes rows hold the sentence, the shown form, the infinitive and a tense code. Case and
// surrounding spaces are ignored, but the circumflex counts, so croitre is wrong.
TEST_F(Quiz, VerbesJudgesTheInfinitive) {
    struct Case {
        QString row, typed;
        bool right;
        QString middle;
    };
    const Case cases[] = {
        {"Il a PLU de bon matin,plu,pleuvoir,4", "pleuvoir", true, "PLU   -->   PLEUVOIR"},
        {"Il a PLU de bon matin,plu,pleuvoir,4", "plaire", false, "PLU   -->   PLEUVOIR"},
        {"Que j'ai PLU ou non tant pis !,plu,plaire,4", "plaire", true, "PLU   -->   PLAIRE"},
        {"L'arbre CROISSAIT en plein soleil.,croissait,croître,1", "croitre", false,
         "CROISSAIT   -->   CROÎTRE"},
        {"L'arbre CROISSAIT en plein soleil.,croissait,croître,1", "Croître", true,
         "CROISSAIT   -->   CROÎTRE"},
        {"L'arbre CROISSAIT en plein soleil.,croissait,croître,1", " CROÎTRE ", true,
         "CROISSAIT   -->   CROÎTRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString() + " / " + c.typed.toStdString());
        auto& quiz = openAt<Verbes>(Verbes_, &Routines::progression_verbes, c.row);
        const int score = r().score;
        enter(quiz, c.typed);
        // The box shows the answer trimmed and uppercased, whatever was typed.
        EXPECT_EQ(quiz.reponse->text(), c.typed.trimmed().toUpper());
        EXPECT_EQ(line(quiz.solution, 1), c.middle);
        EXPECT_EQ(line(quiz.solution, 2),
                  QStringLiteral("Appuyez sur la touche ENTREE pour continuer..."));
        // A right answer adds 2; a wrong one takes 1 but never goes below 0.
        EXPECT_EQ(r().score, c.right ? score + 2 : std::max(0, score - 1));
        // Once the answer is judged, the mouse cursor is shown again.
        EXPECT_TRUE(p.cursor().shown());
        click(quiz.retour);
    }
}

TEST_F(Quiz, VerbesShowsTheSentenceAndItsTense) {
    auto& quiz = openAt<Verbes>(Verbes_, &Routines::progression_verbes,
                                QStringLiteral("Il a PLU de bon matin,plu,pleuvoir,4"));
    EXPECT_EQ(quiz.phrase->caption(), QStringLiteral("Il a PLU de bon matin"));
    EXPECT_EQ(quiz.question->caption(),
              QStringLiteral("Quel est l'infinitif de PLU dans la phrase suivante ?"));
    // With tense code 4 this row's standing text names the passé composé.
    EXPECT_EQ(affiche(quiz.solution),
              QStringLiteral("Le verbe est au passé composé.\nEntrez votre réponse dans le cadre "
                             "ci-dessus puis appuyez sur Entrée."));
    // Codes 0 to 4 each have words for a tense; code 5 has none.
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(Verbes::motsDuTemps(code).isEmpty(), code == 5) << code;

    // Leaving during a correction: the next sentence, an empty open box.
    quiz.reponse->setText(QStringLiteral("pleuvoir"));
    // The text is set directly, so this single Enter judges it. Leaving during the correction
    // empties the box, and coming back asks another sentence in an open box.
    enter(quiz);
    click(quiz.retour);
    EXPECT_EQ(quiz.reponse->text(), QString());
    click(depart().anim[Verbes_]);
    EXPECT_NE(quiz.phrase->caption(), QStringLiteral("Il a PLU de bon matin"));
    EXPECT_FALSE(quiz.reponse->isReadOnly());
    EXPECT_EQ(quiz.reponse->text(), QString());
}

TEST_F(Quiz, VerbesDrawsTheColourOfTheNextBox) {
    auto& quiz = open<Verbes>(Verbes_);
    const QColor colours[] = {QColor(0, 255, 255), QColor(255, 255, 0), QColor(0, 255, 0)};
    for (int c : {2, 0, 1}) {
        enter(quiz, QStringLiteral("x"));
        // The fake random source is given c as the next whole number drawn between 0 and 2. The
        // box colour of the new sentence is then the c-th of cyan, yellow and green, tried here in
        // the order 2, 0, 1.
        p.random().pushInt(c, 0, 2);
        p.sound().clear();
        enter(quiz);
        EXPECT_EQ(boxColour(quiz), colours[c]);
        // Each new sentence is announced by an effect.
        EXPECT_EQ(p.sound().effectNames().size(), 1);
    }
}

TEST_F(Quiz, EveryRowFitsItsLabels) {
    struct Case {
        int screen;
        int Routines::*progression;
    };
    const Case cases[] = {{Femelles_, &Routines::progression_femelles},
                          {Pluriels_, &Routines::progression_pluriels},
                          {Verbes_, &Routines::progression_verbes}};
    // Wrapped labels must fit by text height against label height; single-line labels must fit by
    // their preferred width.
    auto fits = [](Label* label) {
        if (label->wordWrap())
            return label->textHeight() <= label->height();
        return label->sizeHint().width() <= label->width();
    };
    for (const Case& c : cases) {
        auto& quiz = dynamic_cast<QuizSaisie&>(epreuve(c.screen));
        for (int row = 0; row < quiz.liste().size(); ++row) {
            SCOPED_TRACE(quiz.liste()[row].toStdString());
            r().*c.progression = row;
            click(depart().anim[c.screen]);
            std::vector<Label*> labels = {quiz.question};
            // The labels are looked up by object name, so a quiz without one of these names simply
            // adds nothing.
            for (const char* name : {"article", "singulier", "phrase"})
                if (auto* label = quiz.findChild<Label*>(QString::fromLatin1(name)))
                    labels.push_back(label);
            for (Label* label : labels)
                EXPECT_TRUE(fits(label)) << label->objectName().toStdString() << ": "
                                         << label->textHeight() << " in " << label->height() << ", "
                                         << label->sizeHint().width() << " in " << label->width();
            // A wrong answer shows the longest correction: the reproach and the answer.
            r().indice_message = 5; // "Fallait chercher plus longtemps !"
            enter(quiz, QStringLiteral("mauvaise réponse"));
            EXPECT_TRUE(fits(quiz.solution));
            // The box must also be wide enough for the answer it shows after judging.
            EXPECT_GE(quiz.reponse->width(),
                      quiz.reponse->fontMetrics().horizontalAdvance(quiz.reponse->text()));
            click(quiz.retour);
        }
    }
}

TEST_F(Quiz, AfterTheWrapComingBackAsksTheQuestionThatWasOffered) {
    const std::pair<int, int Routines::*> cases[] = {{Femelles_, &Routines::progression_femelles},
                                                     {Pluriels_, &Routines::progression_pluriels},
                                                     {Verbes_, &Routines::progression_verbes}};
    for (const auto& [screen, progression] : cases) {
        auto& quiz = dynamic_cast<QuizSaisie&>(epreuve(screen));
        SCOPED_TRACE(quiz.objectName().toStdString());
        // Starting two rows before the end, three answers carry the place across the wrap. After
        // each move on, leaving and opening again must show the question just offered at the same
        // place.
        r().*progression = int(quiz.liste().size()) - 2;
        click(depart().anim[screen]);
        for (int k = 0; k < 3; ++k) {
            enter(quiz, QStringLiteral("non"));
            enter(quiz);
            const QString offered = quiz.question->caption();
            const int place = r().*progression;
            click(quiz.retour);
            click(depart().anim[screen]);
            EXPECT_EQ(quiz.question->caption(), offered) << k;
            EXPECT_EQ(r().*progression, place) << k;
        }
        click(quiz.retour);
    }
}

TEST_F(Quiz, LigaturesMayBeTypedAsTwoLetters) {
    struct Case {
        const char* typed;
        bool right;
    };
    // The vœu row accepts oe for œ in either case, with or without surrounding spaces; veux and
    // voeu are wrong.
    const Case cases[] = {{"voeux", true}, {"VOEUX", true}, {"  vœux ", true},
                          {"vœux", true},  {"veux", false}, {"voeu", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& quiz = openAt<Pluriels>(Pluriels_, &Routines::progression_pluriels,
                                      QStringLiteral("1,un vœu,vœux,des"));
        // The chained assignment sets the score to 10 and keeps that value as before. A right
        // answer then gives 12 and a wrong one 9.
        const qint32 before = r().score = 10;
        enter(quiz, QString::fromUtf8(c.typed));
        EXPECT_EQ(r().score, before + (c.right ? 2 : -1));
        // The correction keeps the ligature.
        EXPECT_TRUE(quiz.solution->caption().contains(QStringLiteral("VŒUX")));
        click(quiz.retour);
    }
}
