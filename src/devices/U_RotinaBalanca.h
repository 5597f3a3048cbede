#pragma once
// Unit U_RotinaBalanca: the generic scale-string parser. One instance per open
// weighing screen; it keeps the previous weight and the repeat counter from
// packet to packet.

#include <QString>
#include <QVariant>
#include <cstdint>

struct TParametrizacaoPeriferico;

class TBalanca {
public:
    /// Takes the frame layout of a generic scale from its device record.
    void configurar(const TParametrizacaoPeriferico &r);
    TBalanca();

    /// Parses one scale reading; afterwards read Peso and PesoEstavel.
    /// Never throws: an unreadable weight field yields the previous weight.
    void processarString(const QVariant &stringBalanca);

    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(qint16 v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &v) { FCaracterPesoEstavel = v; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(qint16 v) { FPosicaoInicioPeso = v; }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(qint16 v) { FTamanhoPeso = v; }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(qint16 v) { FCasasDecimaisPeso = v; }
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(qint16 v) { FUtilizaEstabilizacaoBalanca = v; }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(qint16 v) { FQuantidadeVerificacoesPeso = v; }
    long double PesoAnterior() const { return FPesoAnterior; }
    void setPesoAnterior(long double v) { FPesoAnterior = v; }
    long double PesoAnteriorChecagem() const { return FPesoAnteriorChecagem; }
    void setPesoAnteriorChecagem(long double v) { FPesoAnteriorChecagem = v; }
    long double Peso() const { return FPeso; }
    void setPeso(long double v) { FPeso = v; }
    bool PesoEstavel() const { return FPesoEstavel; }
    void setPesoEstavel(bool v) { FPesoEstavel = v; }
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool v) { FStringProcessada = v; }
    bool PesoEstavelAnterior() const { return FPesoEstavelAnterior; }
    void setPesoEstavelAnterior(bool v) { FPesoEstavelAnterior = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    qint16 ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(qint16 v) { FProtocoloCapturaPeso = v; }
    QString StringSerial() const { return FStringSerial; }
    void setStringSerial(const QString &v) { FStringSerial = v; }
    qint32 CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(qint32 v) { FCaracterInicioString = v; }
    qint16 TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(qint16 v) { FTamanhoBuffer = v; }
    qint16 FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(qint16 v) { FFormaEnvioPeso = v; }
    qint16 PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(qint16 v) { FPosicaoInicioIndicadorPesagem = v; }
    qint16 TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(qint16 v) { FTamanhoIndicadorPesagem = v; }

    qint32 QuantidadeVezesPesoVerificado = 0;
    qint32 QuantidadeChecagemPeso = 0;
    long double vSeqPesagemAnterior = 0;

    /// Weight of a reading's weight field, or the previous weight when the
    /// field is not a plain number.
    long double extrairPeso(const QString &leitura) const;
    /// Character at the stabilisation position of the reading as received
    /// (line breaks counted); empty past the end.
    QString caracterEstabilizacao(const QString &leitura) const;
    /// The weight field of a reading is a plain, unsigned number inside the
    /// reading (never the "previous weight" fallback): a garbled, half,
    /// negative or overload frame fails.
    bool leituraLegivel(const QString &leitura) const;

private:
    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    long double FPesoAnterior = 0;
    long double FPesoAnteriorChecagem = 0;
    long double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    qint16 FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    qint32 FCaracterInicioString = 0;
    qint16 FTamanhoBuffer = 0;
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;
};
