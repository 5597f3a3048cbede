#pragma once
// The OK and error sounds. Files "ok.wav" and "Erro.wav" live in a sound
// folder that a deployment may move; a missing file, or no player on the
// station, gives the system beep instead. Playing never waits for the end of
// the sound and never fails a caller.

#include <QString>

enum class SomTocado { Nenhum, Arquivo, Beep };

inline const char *const SOM_OK = "ok.wav";
inline const char *const SOM_ERRO = "Erro.wav";

/// Sound folder: setPastaSons(), else ENTRADA_SOUND_DIR, else ~/work.
QString pastaSons();
void setPastaSons(const QString &folder);

/// Program that plays a file given as its only argument (no shell involved):
/// setComandoSom(), else paplay or aplay when installed; empty = none.
QString comandoSom();
void setComandoSom(const QString &program);

/// Plays the file of that name from the sound folder, or beeps.
SomTocado tocarSom(const QString &arquivo);

/// What the last tocarSom did and how many sounds were requested so far
/// (for diagnostics and tests).
SomTocado ultimoSom();
int contadorSons();
