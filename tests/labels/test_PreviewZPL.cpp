// The demo plant's labels, printed by the generator to a real printer-sink,
// rendered to a picture and read back with a barcode reader.

#include "LabelsFixture.h"
#include "PlantBuilder.h"
#include "PrinterSink.h"
#include "labels/Impressora.h"
#include "labels/PreviewZPL.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <gtest/gtest.h>

#include <map>

namespace {

// What a scanner reads in the picture for each barcode kind (one reading per kind).
std::multimap<std::string, std::string> lerCodigos(const QImage &img)
{
    // ImageView only borrows the pixels, so this grey copy has to outlive it. QImage pads its
    // rows, which is why bytesPerLine is passed along with the width.
    const QImage cinza = img.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView vista(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum,
                           int(cinza.bytesPerLine()));
    std::multimap<std::string, std::string> out;
    // One pass per format, so a label with both a Code128 and a QR code yields both. The keys are
    // ZXing's own names, such as "EAN-13".
    for (const auto formato : {ZXing::BarcodeFormat::Code128, ZXing::BarcodeFormat::QRCode, ZXing::BarcodeFormat::EAN13}) {
        ZXing::DecodeHints dicas;
        dicas.setFormats(formato);
        const auto r = ZXing::ReadBarcode(vista, dicas);
        // A format that is not found leaves no entry, so callers check count() before they
        // dereference find().
        if (r.isValid())
            out.emplace(ZXing::ToString(r.format()), ZXing::TextUtfEncoding::ToUtf8(r.text()));
    }
    return out;
}

TEST(PreviewZPL, DrawsBoxesTextAndACode128ThatReadsBack)
{
    const QImage img = PreviewZPL::renderizar(
        "^XA^PW400^LL300^FO10,10^GB380,280,3^FS^FO30,30^A0N,30,25^FDCaixa^FS"
        "^FO30,100^BY2,3,80^BCN,80,Y,N,N^FD12345678^FS^XZ");
    // The picture takes its size from ^PW400 and ^LL300, one pixel per dot.
    ASSERT_EQ(img.size(), QSize(400, 300));
    // The frame starts at x = 10 and is 3 dots thick, so its left side covers x 10 to 12. The
    // white point at y = 5 lies above its top edge.
    EXPECT_EQ(img.pixelColor(11, 150), QColor(Qt::black)); // the frame
    EXPECT_EQ(img.pixelColor(200, 5), QColor(Qt::white));
    const auto codigos = lerCodigos(img);
    ASSERT_EQ(codigos.count("Code128"), 1u);
    EXPECT_EQ(codigos.find("Code128")->second, "12345678");
}

TEST(PreviewZPL, HexFieldDataIsDecodedBeforeDrawing)
{
    // ^FH turns _5E into the character with hex code 5E, a caret. Without that step the barcode
    // would read A_5EB.
    const QImage img = PreviewZPL::renderizar("^XA^PW300^LL200^FO20,20^BY2^BCN,60,N^FH^FDA_5EB^FS^XZ");
    const auto codigos = lerCodigos(img);
    ASSERT_EQ(codigos.count("Code128"), 1u);
    EXPECT_EQ(codigos.find("Code128")->second, "A^B");
}

// Runs the whole path from plant data to printed label. The parameter is the resolution code
// stored for the station: 2 is drawn at 300 dpi, 1 at 203.
class EtiquetaDemo : public LabelsFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        LabelsFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        Impressora::setTempos({2000, 1500, 1500});
        setPauseScale(0);
        exec("INSERT INTO zelta_pcp.pacote_grf VALUES (1, 'Logotipos')");
        QFile f(QStringLiteral(ENTRADA_SOURCE_DIR "/sql/demo/020_labels.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        exec(f.readAll().toStdString());
        exec("INSERT INTO zelta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, "
             "resolucao_impressora_zebra) VALUES (7, 1, 'ESTACAO01', " + std::to_string(GetParam()) + ")");
        exec("UPDATE zelta_pcp.linha_producao SET codigo_fabrica = 12 WHERE id_linha_producao = 1");
        exec("INSERT INTO zelta_pcp.parametro_numero_etiqueta VALUES (1, 1, '00000000', 1)");
        // The next number drawn is 4520. Mask 00000000 makes it 00004520, and factory code 12 from
        // the production line adds 012: the 00004520012 expected below.
        exec("SELECT setval('zelta_pcp.sq_numero_caixa', 4519)");
        PlantBuilder b(conn());
        // ^FS and ~JA are ZPL commands. If the description reached the label unescaped, the first
        // would end the field and the second would be obeyed as a command.
        produto = b.produto({.codigo = "1204", .descricao = "PICANHA BOVINA ^FS~JA RESFRIADA"});
    }
    long long produto = 0;
};

TEST_P(EtiquetaDemo, BarcodesReadBackAsTheRecordedBoxNumber)
{
    const int dpi = GetParam() == 2 ? 300 : 203;
    PrinterSink sink;
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.portaImpressora = sink.canal();
    // Two layouts, so two jobs are expected: the box label first, then the secondary one.
    e.idLayoutImpressao = 20;
    e.idLayoutImpressaoSecundaria = 21;
    e.idLinhaProducao = 1;
    e.sequencialProduto = double(produto);
    e.codigoProduto = "1204";
    e.qtdPC = 3;
    e.pesoLiquido = 18.45;
    e.pesoBruto = 19.95;
    e.taraCaixa = 1.2;
    e.taraEmbalagem = 0.3;
    e.numeroLote = 77;
    e.dataProducao = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
    e.dataValidade = QDateTime(QDate(2027, 3, 15), QTime(0, 0));
    e.dataImpressa = e.dataProducao;
    e.cracha = "0042";
    e.banda = 1;
    e.rastreabilidade = "BR-4321";
    e.idTabelaPcp = 10;

    QString numeroGravado;
    // The generator deletes itself when it is done. The QPointer turns null at that moment, which
    // is what the wait below looks for.
    QPointer<TGeraEtiquetaTesteira> g = TGeraEtiquetaTesteira::CriarEtq(e, false);
    ASSERT_FALSE(g.isNull());
    // The number is kept only when the label was really printed, so a failed run leaves it empty
    // and the comparison below fails.
    QObject::connect(g, &TGeraEtiquetaTesteira::etiquetaProcessada, qApp,
                     [&](int, const QString &numero, bool impressa) {
                         if (impressa)
                             numeroGravado = numero;
                     });
    // qWaitFor keeps the event loop running, which the generator needs to advance and to be
    // deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.isNull(); }, 20000));
    EXPECT_TRUE(textos().empty()) << textos().front().toStdString();
    ASSERT_EQ(numeroGravado, "00004520012");

    const auto jobs = sink.esperarJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    const QImage caixa = PreviewZPL::renderizar(jobs[0], dpi);
    // The same label at both densities: 812 dots at 203 dpi is 4 inches, and 1218 is one and a
    // half times 812.
    EXPECT_EQ(caixa.width(), dpi == 300 ? 1218 : 812);
    // The picture is saved next to the build folder's binaries with the density in its name, so
    // the two runs do not overwrite each other.
    const QString png = QDir(QCoreApplication::applicationDirPath()).filePath(
        QStringLiteral("../demo-box-label-%1dpi.png").arg(dpi));
    EXPECT_TRUE(caixa.save(png));
    const auto codigos = lerCodigos(caixa);
    ASSERT_EQ(codigos.count("Code128"), 1u);
    EXPECT_EQ(QString::fromStdString(codigos.find("Code128")->second), numeroGravado);
    ASSERT_EQ(codigos.count("QRCode"), 1u);
    EXPECT_EQ(QString::fromStdString(codigos.find("QRCode")->second), numeroGravado);
    // The hostile product description stayed text.
    EXPECT_TRUE(jobs[0].contains("PICANHA BOVINA _5EFS_7EJA RESFRIADA"));

    const auto destino = lerCodigos(PreviewZPL::renderizar(jobs[1], dpi));
    ASSERT_EQ(destino.count("EAN-13"), 1u);
    // The thirteenth digit of an EAN-13 is a check digit, so only the first twelve are compared;
    // they end in the product code 1204.
    EXPECT_EQ(destino.find("EAN-13")->second.substr(0, 12), "789000001204");
}

INSTANTIATE_TEST_SUITE_P(Resolucoes, EtiquetaDemo, ::testing::Values(1, 2),
                         [](const auto &info) { return info.param == 2 ? std::string("dpi300") : std::string("dpi203"); });

} // namespace
