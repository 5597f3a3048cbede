/*
 * Checks that PacketFramer cuts a byte stream into the same packets however the reads divide it.
 * Chunks go in through alimentar(), which returns the packets completed so far, and concluir()
 * stands for the line going quiet, which ends a frame that has no stop string. Further tests hold
 * the pending bytes to the given limit and check that an over-long frame is dropped without losing
 * the next one.
 */
#include "devices/PacketFramer.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Feeds the chunks in order and joins the packets they complete. It does not call concluir(), so
// an unfinished frame stays pending for the caller to check.
QList<QByteArray> alimentarTudo(PacketFramer &f, const QList<QByteArray> &pedacos)
{
    QList<QByteArray> out;
    for (const auto &p : pedacos)
        out += f.alimentar(p);
    return out;
}
} // namespace

// The same stream cut at every byte position gives the same packets.
TEST(PacketFramer, SplitAtEveryPosition_SamePackets)
{
    const QByteArray fluxo = QByteArray("lixo\x02", 5) + "P 001234" + "\x03" + "\x02" + "U 000010" + "\x03" + "\x02" + "P 00";
    // Both ends are included, so one of the two chunks is empty at the first and the last cut.
    for (int corte = 0; corte <= fluxo.size(); ++corte) {
        PacketFramer f("\x02", "\x03");
        const auto pacotes = alimentarTudo(f, {fluxo.left(corte), fluxo.mid(corte)});
        ASSERT_EQ(pacotes.size(), 2) << corte;
        EXPECT_EQ(pacotes[0], QByteArray("\x02P 001234\x03")) << corte;
        EXPECT_EQ(pacotes[1], QByteArray("\x02U 000010\x03")) << corte;
        // The start character and "P 00" make the five bytes.
        EXPECT_EQ(f.pendente(), 5) << corte; // the half frame waits for its end
    }
    // Byte by byte, too, with multi-character reader strings.
    PacketFramer f("<<", "\r\n", false);
    QList<QByteArray> pacotes;
    // One byte per call splits the two-character start and stop strings across calls as well.
    for (char c : QByteArray("x<<7891234567890\r\n<<ABC\r\n"))
        pacotes += f.alimentar(QByteArray(1, c));
    EXPECT_EQ(pacotes, (QList<QByteArray>{"7891234567890", "ABC"}));
}

TEST(PacketFramer, Cases_Table)
{
    // The literals are broken after \x02 where a hex digit follows, since "\x02A" would be the
    // single character 0x2A. A new start discards the half frame before it, and a lone start at
    // the end gives no packet even when the line goes quiet.
    const struct {
        const char *nome;
        QByteArray inicio, fim;
        bool incluir;
        QList<QByteArray> pedacos;
        QList<QByteArray> esperados;
    } casos[] = {
        {"junk before a frame", "\x02", "\x03", true, {"zz\x03zz\x02" "A\x03"}, {"\x02" "A\x03"}},
        {"frames run together", "\x02", "\x03", true, {"\x02" "A\x03\x02" "B\x03\x02" "C\x03"},
         {"\x02" "A\x03", "\x02" "B\x03", "\x02" "C\x03"}},
        {"half frame cut by a new start", "\x02", "\x03", true, {"\x02" "12\x02" "P 5\x03"}, {"\x02" "P 5\x03"}},
        {"delimiters left out", "\x02", "\x03", false, {"\x02" "A\x03"}, {"A"}},
        {"stop only", "", "\r\n", false, {"789\r", "\n12\r\n"}, {"789", "12"}},
        {"start only runs to the next start", "#", "", true, {"#A#B", "#"}, {"#A", "#B"}},
        {"start only, the last one ends on a quiet line", "\x02", "", true, {"\x02P 00", "1234"}, {"\x02P 001234"}},
        {"start only, delimiters left out", "\x02", "", false, {"\x02" "1.5", "\x02" "2.0"}, {"1.5", "2.0"}},
        {"start only, junk before", "\x02", "", true, {"zz\x03\x02" "9"}, {"\x02" "9"}},
        {"start only, a bare start waits for its data", "\x02", "", true, {"\x02", "7"}, {"\x02" "7"}},
        {"no delimiters: every chunk", "", "", true, {"ab", "", "c"}, {"ab", "c"}},
        {"empty frame", "\x02", "\x03", false, {"\x02\x03"}, {""}},
        {"same start and stop", "|", "|", false, {"|A|", "|B|"}, {"A", "B"}},
    };
    for (const auto &c : casos) {
        PacketFramer f(c.inicio, c.fim, c.incluir);
        QList<QByteArray> pacotes = alimentarTudo(f, c.pedacos);
        pacotes += f.concluir(); // the line goes quiet after the last chunk
        EXPECT_EQ(pacotes, c.esperados) << c.nome;
    }
}

// Without a stop string a frame split at any byte across reads is still one
// packet: it ends at the next start string or when the line goes quiet, never
// at the end of a read.
TEST(PacketFramer, StartOnly_SplitAtEveryPosition_OnePacketPerFrame)
{
    const QByteArray fluxo = QByteArray("lixo\x02", 5) + "P 001234" + "\x02" + "U 000010";
    for (int corte = 0; corte <= fluxo.size(); ++corte) {
        PacketFramer f("\x02", "");
        QList<QByteArray> pacotes = alimentarTudo(f, {fluxo.left(corte), fluxo.mid(corte)});
        // The second start ends the first frame wherever the cut falls; the second frame has
        // nothing after it and waits for the quiet line.
        EXPECT_EQ(pacotes, QList<QByteArray>{"\x02P 001234"}) << corte;
        EXPECT_TRUE(f.aguardaSilencio()) << corte;
        pacotes += f.concluir();
        EXPECT_EQ(pacotes, (QList<QByteArray>{"\x02P 001234", "\x02U 000010"})) << corte;
        EXPECT_EQ(f.pendente(), 0) << corte;
        EXPECT_TRUE(f.concluir().isEmpty()) << corte;
    }
    // A bare start string is no packet, quiet line or not.
    PacketFramer f("\x02", "");
    EXPECT_TRUE(f.alimentar("\x02").isEmpty());
    // With no data behind the start there is nothing for a quiet line to end.
    EXPECT_FALSE(f.aguardaSilencio());
    EXPECT_TRUE(f.concluir().isEmpty());
}

TEST(PacketFramer, OverLongPacketInOneChunk_Dropped)
{
    const QByteArray grande(1 << 20, 'x');
    const struct {
        const char *nome;
        QByteArray inicio, fim;
    } modos[] = {{"start and stop", "\x02", "\x03"}, {"stop only", "", "\r\n"}, {"start only", "\x02", ""},
                 {"no delimiters", "", ""}};
    for (const auto &m : modos) {
        PacketFramer f(m.inicio, m.fim, true, 64);
        // The first frame carries 1 MiB against a limit of 64, and the short one behind it in the
        // same chunk must still come out.
        QList<QByteArray> pacotes = f.alimentar(m.inicio + grande + m.fim + m.inicio + "OK" + m.fim);
        // Needed for the start-only mode, where nothing but the quiet line ends the "OK" frame.
        pacotes += f.concluir();
        for (const QByteArray &p : pacotes)
            EXPECT_LE(p.size(), 64) << m.nome;
        EXPECT_LE(f.pendente(), 64) << m.nome;
        // Without delimiters the "OK" cannot be told from the bytes before it, so just the size
        // limits are checked.
        if (!m.inicio.isEmpty() || !m.fim.isEmpty()) {
            EXPECT_EQ(pacotes, QList<QByteArray>{m.inicio + "OK" + m.fim}) << m.nome;
        }
    }
}

TEST(PacketFramer, OverLongFrame_DroppedAndNextFrameFound)
{
    PacketFramer f("\x02", "\x03", true, 64);
    EXPECT_TRUE(f.alimentar("\x02" + QByteArray(200, 'x')).isEmpty());
    // Of the 200 bytes fed, no more than the limit may be kept while the end of the frame is
    // awaited.
    EXPECT_LE(f.pendente(), 64);
    // The tail of the over-long frame is garbage, not a packet.
    const auto pacotes = f.alimentar(QByteArray(10, 'y') + "\x03\x02OK\x03");
    EXPECT_EQ(pacotes, (QList<QByteArray>{"\x02OK\x03"}));
}

TEST(PacketFramer, Fuzz_BoundedAndWellFormed)
{
    // The fixed seed repeats the same stream on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    // Of the ten byte values 0 becomes a start, 1 a stop and 2 to 9 the digits themselves, so
    // delimiters often arrive out of order. Chunks of up to 300 bytes go past the limit of 128,
    // and some may be empty.
    std::uniform_int_distribution<int> byte(0, 9), len(0, 300);
    PacketFramer f("\x02", "\x03", true, 128);
    qsizetype total = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray chunk;
        const int n = len(rng);
        for (int k = 0; k < n; ++k) {
            const int b = byte(rng);
            chunk.append(b == 0 ? '\x02' : b == 1 ? '\x03' : char('0' + b));
        }
        for (const QByteArray &p : f.alimentar(chunk)) {
            ASSERT_TRUE(p.startsWith('\x02') && p.endsWith('\x03')) << p.toHex().constData();
            // A second start inside a packet would mean that a cut-off half frame was delivered
            // along with the next one.
            ASSERT_EQ(p.count('\x02'), 1);
            ASSERT_EQ(p.count('\x03'), 1);
            ++total;
        }
        ASSERT_LE(f.pendente(), 128);
    }
    // Guards against a framer that returns nothing, with which the checks in the loop would all
    // pass.
    EXPECT_GT(total, 1000);
}
