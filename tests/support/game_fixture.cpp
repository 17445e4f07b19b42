/*
 * Helpers for tests of a game on the fake platform: laying a label's text out into wrapped lines,
 * finding a line that begins with a detached French sign, checking by rendering that a label's
 * text keeps off the edges it is not aligned on, and building, writing and reading the "4.bin"
 * save in the fixture's temporary folder. startGame builds the Game on that folder and counts its
 * end notifications in ended.
 */
#include "support/game_fixture.h"

#include "app/epreuves.h"
#include "shell/save_file.h"

#include <QImage>
#include <QTextLayout>

namespace zm::testing {

// Each "\n" paragraph is laid out alone with word wrap at the label's content width, and each line
// is cut back out of the paragraph by its start and length.
QStringList lignes(const Label* label) {
    QStringList vues;
    for (const QString& paragraphe : label->text().split(u'\n')) {
        QTextLayout mise(paragraphe, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        mise.setTextOption(option);
        mise.beginLayout();
        for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
            ligne.setLineWidth(label->contentsRect().width());
            vues << paragraphe.mid(ligne.textStart(), ligne.textLength());
        }
        mise.endLayout();
    }
    return vues;
}

QString ligneMalCoupee(const Label* label) {
    for (const QString& ligne : lignes(label)) {
        // espacesOrdinaires turns the spaces that hold a sign to its word into plain ones, so
        // trimmed() drops them too.
        const QString vue = espacesOrdinaires(ligne).trimmed();
        if (vue.isEmpty())
            continue;
        if (QStringLiteral("?!:;\u00bb").contains(vue.front()) || vue.back() == u'\u00ab')
            return ligne;
    }
    return {};
}

bool texteEntier(Label* label) {
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Renders onto a transparent image; a pixel counts as ink when its alpha exceeds 64 and its
    // summed channel distance from the background colour exceeds 96.
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor fond = label->backgroundColour();
    auto encre = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qAlpha(p) > 64 &&
               std::abs(qRed(p) - fond.red()) + std::abs(qGreen(p) - fond.green()) +
                       std::abs(qBlue(p) - fond.blue()) + std::abs(qAlpha(p) - fond.alpha()) >
                   96;
    };
    // The edges the text is not aligned on; inside the frame.
    const QRect c = label->contentsRect();
    const Qt::Alignment a = label->alignment();
    // A top or bottom row, or a left or right column, is skipped only when the text is aligned on
    // that edge, since the text may touch it there.
    for (int x = c.left(); x <= c.right(); ++x)
        if ((!(a & Qt::AlignTop) && encre(x, c.top())) ||
            (!(a & Qt::AlignBottom) && encre(x, c.bottom())))
            return false;
    for (int y = c.top(); y <= c.bottom(); ++y)
        if ((!(a & Qt::AlignLeft) && encre(c.left(), y)) ||
            (!(a & Qt::AlignRight) && encre(c.right(), y)))
            return false;
    return true;
}

QByteArray fichierJoueurs(const std::vector<std::pair<QString, int>>& players, int indice) {
    TableJoueurs t;
    t.joueurs_sauvegardes = 1;
    t.indice_message = qint16(indice);
    t.nombre_joueurs = qint16(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        t.slots[i].prenom = players[i].first;
        t.slots[i].score = players[i].second;
        // Slot i gets progression i+1 throughout, so players can be told apart after a round trip.
        t.slots[i].progression.fill(qint16(i + 1));
    }
    return encoderJoueurs(t);
}

void GameTest::writeSave(const QByteArray& bytes) {
    QFile f(dir.filePath(QStringLiteral("4.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void GameTest::copySheets() {
    for (const char* name : {"dessins", "dessins2", "dessins3"}) {
        const QString n = QString::fromLatin1(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZM_DATAS_DIR "/") + n, dir.filePath(n))) << name;
    }
}

QByteArray GameTest::readSave() const {
    QFile f(dir.filePath(QStringLiteral("4.bin")));
    // A missing or unreadable save gives empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void GameTest::startGame() {
    game = std::make_unique<Game>(p, datas(), fabriquerEpreuve);
    game->onEnded = [this] { ++ended; };
    game->start();
}

void GameTest::restartGame() {
    // The old game is destroyed before the new one is built on the same folder.
    game.reset();
    ended = 0;
    startGame();
}

QString GameTest::tiles() {
    QString name;
    int last = -1;
    // The first pass finds the last visible tile among the 13, so hidden tiles after it add
    // nothing; e.g. visible tiles 0, 1 and 3 reading L, E and A give "LE A".
    for (int k = 0; k < 13; ++k)
        if (roster().reponse[k]->isVisibleTo(&roster()))
            last = k;
    for (int k = 0; k <= last; ++k)
        name += roster().reponse[k]->isVisibleTo(&roster()) ? roster().reponse[k]->caption()
                                                            : QStringLiteral(" ");
    return name;
}

void GameTest::jouer() {
    click(roster().fin_mot);
}

} // namespace zm::testing
