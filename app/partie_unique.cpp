#include "app/partie_unique.h"

#include "shell/emplacements.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QWidget>

namespace zm {

namespace {

const QString kService = QStringLiteral("org.zibeloumalice.zibeloumalice");
const QString kChemin = QStringLiteral("/org/zibeloumalice/zibeloumalice");
const QString kInterface = QStringLiteral("org.freedesktop.Application");

} // namespace

PartieUnique::PartieUnique(const QString& fichierJoueurs)
    : verrou_(fichierJoueurs + QStringLiteral(".lock")) {
    // Held for the whole game, however long: only a run that has ended
    // leaves a lock to take over.
    verrou_.setStaleLockTime(0);
    creerDossierDe(fichierJoueurs);
    seule_ = verrou_.tryLock(0) || verrou_.error() != QLockFile::LockFailedError;
}

bool PartieUnique::appelerLaPartieEnCours() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // The game that holds this save file's lock, not another one (a game
    // installed elsewhere, with players of its own).
    qint64 pid = 0;
    QString hote, application;
    if (!verrou_.getLockInfo(&pid, &hote, &application))
        return false;
    const auto proprietaire = bus.interface()->servicePid(kService);
    if (!proprietaire.isValid() || qint64(proprietaire.value()) != pid)
        return false;
    QDBusMessage appel =
        QDBusMessage::createMethodCall(kService, kChemin, kInterface, QStringLiteral("Activate"));
    appel << QVariantMap();
    return bus.call(appel, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

void PartieUnique::repondre(QWidget& fenetre) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* activation = new ActivationBus(fenetre);
    if (!bus.registerObject(kChemin, activation, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(kService))
        bus.unregisterObject(kChemin);
}

ActivationBus::ActivationBus(QWidget& fenetre) : QObject(&fenetre), fenetre_(fenetre) {}

void ActivationBus::Activate(const QVariantMap&) {
    fenetre_.setWindowState(fenetre_.windowState() & ~Qt::WindowMinimized);
    fenetre_.raise();
    fenetre_.activateWindow();
}

} // namespace zm
