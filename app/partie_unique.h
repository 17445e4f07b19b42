#pragma once
// One game at a time on a save file. Two games open on the same players would
// each save, on quitting, what they had read at their start: the one that
// quits last would undo what the other recorded. And a double click on the
// launcher would fill the display with two windows and play two ambiences. A
// second start on the same save file brings the running game's window forward
// and ends without showing one.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace zm {

class PartieUnique {
public:
    // Takes the lock that stands beside `fichierJoueurs`, the file the
    // players are saved to, creating its folder when missing. A lock left by
    // a run that ended without releasing it is taken over.
    explicit PartieUnique(const QString& fichierJoueurs);
    PartieUnique(const PartieUnique&) = delete;
    PartieUnique& operator=(const PartieUnique&) = delete;

    // False when another game plays on the same save file. A lock that
    // cannot be made at all (a folder nobody may write to) does not keep the
    // child from playing: true then.
    bool seule() const { return seule_; }
    // Asks the game that holds the lock to bring its window forward, over
    // the session's message bus; false when there is no bus or the game
    // does not answer there.
    bool appelerLaPartieEnCours();
    // From now on, such calls bring `fenetre` forward.
    void repondre(QWidget& fenetre);

private:
    QLockFile verrou_;
    bool seule_ = true;
};

// The object the running game shows on the session's message bus: the
// desktop's standard way to ask an application to come forward.
class ActivationBus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit ActivationBus(QWidget& fenetre);
public Q_SLOTS:
    void Activate(const QVariantMap& platformData);

private:
    QWidget& fenetre_;
};

} // namespace zm
