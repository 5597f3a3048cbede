/*
 * Hands a sound file to a separate player process and falls back to the system beep when the file
 * or player is missing or will not start. Folder and program are looked up afresh for each sound,
 * so a changed setting takes effect at the next one.
 */
#include "Sons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString g_pasta;
bool g_pastaSet = false;
QString g_comando;
// Kept apart from the string so that an empty value also counts as set: setComandoSom with an
// empty program skips the player search, and tocarSom then beeps.
bool g_comandoSet = false;
SomTocado g_ultimo = SomTocado::Nenhum;
int g_contador = 0;
}

QString pastaSons()
{
    if (g_pastaSet)
        return g_pasta;
    const QString env = qEnvironmentVariable("ENTRADA_SOUND_DIR");
    if (!env.isEmpty())
        return env;
    return QDir::homePath() + QStringLiteral("/work");
}

void setPastaSons(const QString &folder)
{
    g_pasta = folder;
    g_pastaSet = true;
}

QString comandoSom()
{
    if (g_comandoSet)
        return g_comando;
    for (const char *p : {"paplay", "aplay"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void setComandoSom(const QString &program)
{
    g_comando = program;
    g_comandoSet = true;
}

SomTocado tocarSom(const QString &arquivo)
{
    // Counted before the attempt, so beeps count too.
    ++g_contador;
    const QFileInfo file(QDir(pastaSons()), arquivo);
    const QString player = comandoSom();
    if (file.isFile() && !player.isEmpty()
        && QProcess::startDetached(player, {file.absoluteFilePath()})) {
        g_ultimo = SomTocado::Arquivo;
        return g_ultimo;
    }
    QApplication::beep();
    g_ultimo = SomTocado::Beep;
    return g_ultimo;
}

SomTocado ultimoSom()
{
    return g_ultimo;
}

int contadorSons()
{
    return g_contador;
}
