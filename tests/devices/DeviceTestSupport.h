#pragma once
// Real pseudo-terminal pairs and a private station working folder for the
// device tests, plus a responder that records every message box.

#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

/// One pseudo-terminal: the test writes and reads the master side, the code
/// under test opens slave() like a serial device.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;
    const QString &slave() const { return slave_; }
    void escrever(const QByteArray &dados);
    /// Reads what the device side wrote, waiting up to ms for the first byte.
    QByteArray ler(int ms = 1000);
    /// Closes the master: the device side vanishes.
    void fecharMestre();
    /// Keeps writing the frame every periodoMs on a thread until parar().
    void repetir(const QByteArray &frame, int periodoMs);
    void parar();

private:
    int master_ = -1;
    QString slave_;
    std::atomic<bool> rodando_{false};
    std::thread escritor_;
};

struct Mensagem {
    QString titulo, texto;
};

/// Private temporary and persistent station folders (TMPDIR,
/// ENTRADA_STATION_DIR), every message box recorded and answered with OK,
/// pauses shortened; undone when destroyed.
class AmbienteDispositivos {
public:
    AmbienteDispositivos();
    ~AmbienteDispositivos();
    QList<Mensagem> mensagens;

private:
    QTemporaryDir dir_;
    QByteArray tmpAnterior_, estacaoAnterior_;
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ambiente_ = std::make_unique<AmbienteDispositivos>(); }
    void TearDown() override { ambiente_.reset(); }
    /// The station's persistent folder.
    QString pasta() const;
    QList<Mensagem> &mensagens() { return ambiente_->mensagens; }

private:
    std::unique_ptr<AmbienteDispositivos> ambiente_;
};
