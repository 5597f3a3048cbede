// How the station reads the scale it has selected: the pause a generic
// scale's record asks for before each reading, and the selected scale's own
// implied decimals for the fixed routines.

#include "EstacaoFixture.h"

#include "dialogs/ModalHost.h"

#include <QElapsedTimer>

namespace {

class LeituraBalanca : public EstacaoFixture {
protected:
    void TearDown() override
    {
        setPauseScale(0);
        EstacaoFixture::TearDown();
    }

    /// The grosses the station shows, each change once, for ms.
    static QStringList brutosVistos(TF_PesagemDesossaDetalhe &t, int ms)
    {
        QStringList vistos;
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < ms) {
            if (vistos.isEmpty() || vistos.back() != t.Label8->text())
                vistos << t.Label8->text();
            QTest::qWait(2);
        }
        return vistos;
    }
};

} // namespace

// Readings that arrive during the pause wait their turn: the station shows
// them in the order the scale sent them, ending on the newest.
TEST_F(LeituraBalanca, GenericPauseBeforeEachReading_ReadingsTakenInOrder)
{
    setPauseScale(1); // the record's pause as written
    Simulador sim({"--pty", "--rate", "0", "--weight", "5"});
    balancaSerial(estacao(), sim.tty(), true, {}, {{"sleep", "150"}});
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    ASSERT_EQ(t.parametroPeriferico.TempoEspera, 150);
    abrePesagem(t);
    for (const char *c : {"send", "weight 6", "send", "weight 7", "send"})
        sim.comando(c);
    const QStringList vistos = brutosVistos(t, 1500);
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos.back(), QStringLiteral("7.000")) << vistos.join(',').toStdString();
    EXPECT_EQ(vistos.mid(vistos.indexOf(QStringLiteral("5.000"))),
              (QStringList{QStringLiteral("5.000"), QStringLiteral("6.000"), QStringLiteral("7.000")}))
        << vistos.join(',').toStdString();
}

// A TOLEDO floor scale of its own with two implied decimals beside a station
// row of three: its six digits are read with its own two.
TEST_F(LeituraBalanca, FixedRoutine_TakesTheSelectedScalesDecimals)
{
    Simulador sim({"--pty", "--rate", "0", "--model", "TOLEDO", "--decimals", "2", "--weight", "123.45"});
    balancaSerial(estacao("ESTACAO01", {}, "TOLEDO"), sim.tty(), true, "TOLEDO", {{"numero_decimais", "2"}});
    TF_PesagemDesossaDetalhe &t = abre();
    ASSERT_TRUE(mensagens().empty()) << textos().join(" | ").toStdString();
    abrePesagem(t);
    sim.comando("send");
    EXPECT_TRUE(mostraBruto(t, QStringLiteral("123.450"))) << t.Label8->text().toStdString();
}
