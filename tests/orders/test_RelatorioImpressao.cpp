// The production entry report, checked on the text of the printed PDF, and
// its preview window.

#include "PlantFixture.h"
#include "dialogs/U_Preview.h"
#include "orders/RegrasOrdens.h"
#include "orders/U_PesagemDesossaImpressao.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractButton>
#include <QFontMetricsF>
#include <QMap>
#include <QTranslator>
#include "orders/C_PesagemDesossa.h"
#include "orders/ReportLayout.h"

namespace {
// Seeds one order with two weighings, then drives the real print screen with its printer set to
// write a PDF. Tests change the data or the options, call imprime() and compare lines of the
// extracted text.
class ReportTest : public PlantFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it is tested here
        // before planta is used.
        PlantFixture::SetUp();
        if (HasFatalFailure())
            return;
        planta->plano({.id = 300, .linha = 1, .dia = QDate(2026, 12, 15)});
        planta->ordem({.id = 3000, .plano = 300, .situacao = "A", .quantidade = "40",
                       .outras = {{"numero_certificado", "CERT-9"}}});
        planta->produto({.id = 500, .codigo = "1001", .descricao = "Picanha"});
        exec("INSERT INTO zelta_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'Bovino')");
        exec("INSERT INTO zelta_pec.qualidade_carcaca VALUES (1, 'Primeira'), (2, 'Segunda')");
        // Two weighings of one product; their tares differ, which must not repeat the weights.
        pesagem(1, 10, 1, 1.0);
        // Together with the first weighing this gives the figures the tests expect: 10 + 12.5 =
        // 22.5 kg, and a mean tare of (1 + 2) / 2 = 1.5 kg.
        pesagem(2, 12.5, 1, 2.0);
        ordem.codigoEmpresa = 1;
        ordem.idOrdemProducao = 3000;
        ordem.dataDesossa = QDate(2026, 12, 15);
        tela = std::make_unique<TF_PesagemDesossaImpressao>(db(), ordem);
        ASSERT_TRUE(dir.isValid());
        tela->Impressora->setOutputFormat(QPrinter::PdfFormat);
        tela->Impressora->setOutputFileName(dir.filePath(QStringLiteral("relatorio.pdf")));
    }

    void TearDown() override
    {
        // The screen was built on db(), so it is destroyed before the base fixture is torn down.
        tela.reset();
        PlantFixture::TearDown();
    }

    // The movement date is the same day as ordem.dataDesossa, and product and species are fixed,
    // so added weighings differ only in weight, quality and tare.
    void pesagem(int id, double peso, int qualidade, double tara)
    {
        planta->pesagem({.id = id, .ordem = 3000, .peso = std::to_string(peso), .produto = 500,
                         .dataMovimento = "2026-12-15 07:00:00",
                         .outras = {{"id_qualidade_carcaca", std::to_string(qualidade)}, {"id_especie_gado", "1"},
                                    {"tara_gancheira", std::to_string(tara)}}});
    }

    /// Prints through "&Imprime" (the print dialog accepted) and returns the PDF's text.
    QString imprime()
    {
        // The responder stays set after imprime() returns, until a test replaces it.
        outraJanela = [](QDialog *d) {
            return qobject_cast<QPrintDialog *>(d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        tela->B_Imprime->click();
        const QString pdf = tela->Impressora->outputFileName();
        // No file means nothing was printed. The empty text returned is what the callers assert
        // against before they look at lines.
        if (!QFile::exists(pdf))
            return {};
        // With the variable set, the first page is also saved as a picture. execute() waits for
        // the tool to end, so the PDF is still there while it is read.
        if (const QByteArray png = qgetenv("ENTRADA_REPORT_PNG"); !png.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                           QStringLiteral("-singlefile"), pdf, QString::fromLocal8Bit(png)});
        QProcess p;
        // -layout keeps texts printed side by side on one output line, which linhaCom() relies on,
        // and the final dash sends the text to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        // A PDF left behind would pass the exists() check of the next call, so a second print that
        // failed would be read as the first one.
        QFile::remove(pdf);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Returns the first matching line with runs of spaces reduced to one, so the expected texts do
    // not depend on column positions. No match gives an empty string.
    static QString linhaCom(const QString &texto, const QString &trecho)
    {
        for (const QString &l : texto.split(QLatin1Char('\n')))
            if (l.contains(trecho))
                return l.simplified();
        return {};
    }

    OrdemImpressao ordem;
    QTemporaryDir dir;
    std::unique_ptr<TF_PesagemDesossaImpressao> tela;
};

TEST_F(ReportTest, Analytic_DetailLineHoldsEachWeightOnce_AndSubtotalsCountThem)
{
    tela->ckBoxQuebra->setChecked(true);
    const QString texto = imprime();
    ASSERT_FALSE(texto.isEmpty());

    EXPECT_TRUE(texto.contains(QStringLiteral("Resumo de Pesagem para Desossa - Analítico")));
    // Only the first four words are compared, because other fields may share the line with the
    // order number.
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Ordem de Produção:")).section(QLatin1Char(' '), 0, 3),
              QStringLiteral("Ordem de Produção: 3000"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Produto:")), QStringLiteral("Produto: 1001 - Picanha"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("10.000")), QStringLiteral("10.000 - 12.500 -"));
    // If the differing tares split or repeated the detail rows, this weight would appear again.
    // The totals read 22.50 or 22.500 and do not match.
    EXPECT_EQ(texto.count(QStringLiteral("12.500")), 1);
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Subtotal")), QStringLiteral("Subtotal Qualidade: Primeira 2.00 Peças 22.500 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total do Produto")),
              QStringLiteral("Total do Produto: 2.00 Peças 22.50 Kg Tara Média 1.500 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total da Espécie")), QStringLiteral("Total da Espécie: 2.00 Peças 22.50 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total Geral")), QStringLiteral("Total Geral 2.00 Peças 22.500 Kg"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
}

TEST_F(ReportTest, Analytic_WeightsOfAProductLongerThanAPage_ContinueOnTheNextPage)
{
    // Adds weights from 20.001 to 21.500 under ids 101 to 1600, clear of the two seeded rows. With
    // those two, 1502 weights must be printed, each followed by a dash, which the totals lack.
    exec("INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, id_qualidade_carcaca,"
         " id_especie_gado, sequencial_produto) SELECT 100 + g, 3000, 20 + g / 1000.0, 1, 1, 500"
         " FROM generate_series(1, 1500) g");
    const QString texto = imprime();
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_FALSE(texto.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de")));
    // Every weight is printed, the last one included.
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("\\d\\.\\d{3} -"))), 1502);
    EXPECT_TRUE(texto.contains(QStringLiteral("21.500 -")));
    // The generated weights sum to 1500 x 20 + (1 + ... + 1500) / 1000 = 31,125.75, and the seeded
    // 22.5 brings the total to 31,148.25.
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total Geral")), QStringLiteral("Total Geral 1,502.00 Peças 31,148.250 Kg"));
}

TEST_F(ReportTest, HeaderImage_IsTheCompanyLogo_OrTheBuiltInOneWhenUnreadable)
{
    // The logo's 64x32 pixels differ from the 300x160 expected of the built-in image, so the size
    // alone tells which one was printed.
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    const struct {
        const char *caso;
        std::string bytes;
        QString tamanho;
    } casos[] = {
        {"company logo", png.toHex().toStdString(), QStringLiteral("64x32")},
        {"unreadable logo", "00ff00ff", QStringLiteral("300x160")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec("UPDATE zelta_fis.empresa SET logotipo = decode('" + c.bytes + "', 'hex') WHERE codigo_empresa = 1");
        // A new screen is built after each update, so no row can pass on a logo read by the
        // previous screen. Its printer then needs the PDF settings again.
        tela = std::make_unique<TF_PesagemDesossaImpressao>(db(), ordem);
        tela->Impressora->setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
        tela->Impressora->setOutputFileName(pdf);
        outraJanela = [](QDialog *) { return int(QDialog::Accepted); };
        tela->B_Imprime->click();
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        p.waitForFinished(20000);
        // Columns: page num type width height ...
        const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first two lines of the listing are the headings and a rule, so the first image is at
        // index 2.
        ASSERT_GE(linhas.size(), 3);
        const QStringList campos = linhas.at(2).simplified().split(QLatin1Char(' '));
        // The listed width and height are the pixels of the stored image, not its size on paper.
        EXPECT_EQ(campos.at(3) + QLatin1Char('x') + campos.at(4), c.tamanho);
    }
}

TEST_F(ReportTest, Synthetic_WithAndWithoutTheQualityBreak)
{
    // A third weighing of another quality splits the product: 22.5 kg of Primeira and 7 kg of
    // Segunda, 29.5 kg in all.
    pesagem(3, 7, 2, 0);
    tela->rbSintetico->setChecked(true);

    tela->ckBoxQuebra->setChecked(true);
    QString texto = imprime();
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Resumo de Pesagem para Desossa - Sintético")));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Primeira")), QStringLiteral("Qualidade: Primeira 2 Peças 22.500 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Segunda")), QStringLiteral("Qualidade: Segunda 1 Peças 7.000 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total Produto")), QStringLiteral("Total Produto: 3 Peças 29.500 Kg"));

    // The same screen prints again. Only the quality lines may go, and the totals must stay as
    // they were.
    tela->ckBoxQuebra->setChecked(false);
    texto = imprime();
    EXPECT_FALSE(texto.contains(QStringLiteral("Qualidade:")));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total Produto")), QStringLiteral("Total Produto: 3 Peças 29.500 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total Espécie")), QStringLiteral("Total Espécie: 3 Peças 29.500 Kg"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Total Geral")), QStringLiteral("Total Geral: 3 Peças 29.500 Kg"));
}

TEST_F(ReportTest, NothingWeighedOnTheDate_SaysSoAndShowsNoPreview)
{
    // The order moves to the day before ordem.dataDesossa while its weighings keep their own date,
    // so the order's date has to decide what is printed.
    exec("UPDATE zelta_pcp.ordem_producao SET data = '2026-12-14'");
    tela->B_Visualiza->click();
    // Asserted rather than expected, because vistas[0] is read next and must exist.
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].texto, QStringLiteral("Não há nada a ser impresso!!!"));
}

TEST_F(ReportTest, Preview_RendersOnce_PagesAndZoom_SecondClickIgnored)
{
    int previews = 0;
    // This runs while the preview is open, so the checks are made from inside the click at the end
    // of the test. Printing from the preview calls it again for the print dialog, nested in the
    // first call.
    outraJanela = [&](QDialog *d) {
        if (qobject_cast<QPrintDialog *>(d))
            return int(QDialog::Accepted);
        auto *p = qobject_cast<TF_Preview *>(d);
        if (!p)
            return int(QDialog::Rejected);
        ++previews;
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Visualização"));
        // A picture of the preview as it opens, for a person to look at.
        if (const QByteArray png = qgetenv("ENTRADA_PREVIEW_PNG"); !png.isEmpty()) {
            QTest::qWait(300);
            p->grab().save(QString::fromLocal8Bit(png));
        }
        // A second "&Visualiza" while the first runs is ignored.
        tela->B_Visualiza->click();
        // Moving the focus back and forth with events processed gives the preview chances to
        // repaint, and none of them may render the report again.
        for (int i = 0; i < 3; ++i) {
            p->AdrockComboBox1->setFocus();
            p->NumEdit1->setFocus();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(p->RenderCount(), 1);
        EXPECT_GE(p->ppViewer1->pageCount(), 1);

        // Page Down at the bottom of the last page stays there.
        p->SpeedButton6Click();
        const int last = p->ppViewer1->pageCount();
        // Fifty presses go on well after the end is reached, so a wrap to page one or a number
        // past the last page would show in the viewer or in the field.
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(p->NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(p->ppViewer1->currentPage(), last);
        EXPECT_EQ(p->NumEdit1->text(), QString::number(last));

        // The change handler is called by hand after the index is set. The zoom factor of entry 2
        // is kept and must equal that of entry 7, which reads 100%.
        p->AdrockComboBox1->setCurrentIndex(2);
        p->AdrockComboBox1Change();
        const qreal normal = p->ppViewer1->zoomFactor();
        p->AdrockComboBox1->setCurrentIndex(7);
        p->AdrockComboBox1Change();
        EXPECT_EQ(p->AdrockComboBox1->currentText(), QStringLiteral("100%"));
        EXPECT_DOUBLE_EQ(p->ppViewer1->zoomFactor(), normal);
        EXPECT_EQ(p->ppViewer1->zoomMode(), QPrintPreviewWidget::CustomZoom);

        // "&Imprime" of the preview prints through the print dialog.
        const QString pdf = dir.filePath(QStringLiteral("previa.pdf"));
        // The preview's printer gets its own file name, so the file found afterwards can only come
        // from Ctrl+P.
        p->Printer->setOutputFormat(QPrinter::PdfFormat);
        p->Printer->setOutputFileName(pdf);
        QTest::keyClick(p, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QFile::exists(pdf));

        QTest::keyClick(p->NumEdit1, Qt::Key_Escape);
        // Hands back the result that Escape left in the dialog, as a real modal run would.
        return p->result();
    };
    tela->B_Visualiza->click();
    // Exactly one shows both that the checks above ran and that the second click opened no other
    // preview.
    EXPECT_EQ(previews, 1);
}

// A quantity reads the same on the order list and on the report.
TEST(ReportFormats, AQuantityLooksTheSameOnTheListAndTheReport)
{
    // With zero decimals both functions must agree on grouping, on zero and on the minus sign.
    for (double q : {1500.0, 1234567.0, 0.0, -2500.0})
        EXPECT_EQ(FormataNumeroRelatorio(q, 0), formataQuantidade(q)) << q;
    EXPECT_EQ(FormataNumeroRelatorio(1500, 3), QStringLiteral("1,500.000"));
}

// Texts that grow in another language are drawn smaller, never cut.
TEST(ReportFormats, AnItemWiderThanItsBoxIsShrunkToFit)
{
    QPrinter printer(QPrinter::HighResolution);
    ReportItem item;
    // The width is in millimetres: dividing by 25.4 and multiplying by the resolution gives device
    // dots, so 22 mm at 1200 dpi is about 1039 dots.
    item.width = 22;
    item.bold = true;
    for (const char *texto : {"Tara Média", "Average Tare", "Peso Medio de Tara"}) {
        item.text = QString::fromUtf8(texto);
        const double pontos = ReportDocument::fittedPoints(item, &printer);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(pontos);
        f.setBold(true);
        EXPECT_LE(QFontMetricsF(f, &printer).horizontalAdvance(item.text), item.width * printer.resolution() / 25.4)
            << texto;
        // Fitting may only shrink. The size set in the item is the upper limit.
        EXPECT_LE(pontos, item.points) << texto;
    }
    item.text = QStringLiteral("Kg");
    EXPECT_EQ(ReportDocument::fittedPoints(item, &printer), item.points) << "a text that fits keeps its size";
}

namespace {
// Stands for a language file: only the report's titles are translated.
class TitulosIngles : public QTranslator {
public:
    QString translate(const char *, const char *source, const char *, int) const override
    {
        const QString s = QString::fromUtf8(source);
        if (s == QStringLiteral("Resumo de Pesagem para Desossa - Analítico"))
            return QStringLiteral("Deboning Weighing Summary - Detailed");
        if (s == QStringLiteral("Resumo de Pesagem para Desossa - Sintético"))
            return QStringLiteral("Deboning Weighing Summary - Summary");
        return {};
    }
    // A QTranslator with no file loaded reports itself empty, and Qt then treats its installation
    // as failed.
    bool isEmpty() const override { return false; }
};
} // namespace

TEST_F(ReportTest, TitleFollowsTheActiveLanguage)
{
    TitulosIngles ingles;
    QCoreApplication::installTranslator(&ingles);
    ReportDocument analitico, sintetico;
    // The analytic report is built first, while rbSintetico is still unchecked. Both are built
    // with the translator installed, since the title is stored in the document.
    const bool montouAnalitico = tela->MontaRelatorio(analitico);
    tela->rbSintetico->setChecked(true);
    const bool montouSintetico = tela->MontaRelatorio(sintetico);
    // Removed before the assertion, which could otherwise leave the test with the translator still
    // installed.
    QCoreApplication::removeTranslator(&ingles);
    ASSERT_TRUE(montouAnalitico && montouSintetico);
    EXPECT_EQ(analitico.title, QStringLiteral("Deboning Weighing Summary - Detailed"));
    EXPECT_EQ(sintetico.title, QStringLiteral("Deboning Weighing Summary - Summary"));
}

// Every access key of the print screen opens one thing only.
TEST_F(ReportTest, AccessKeysOfThePrintScreenAreUnique)
{
    QMap<QChar, QStringList> teclas;
    for (QAbstractButton *b : tela->findChildren<QAbstractButton *>()) {
        const QString t = b->text();
        const int i = t.indexOf(QLatin1Char('&'));
        // Skips texts without an ampersand or with nothing after it. Lower case makes &S and &s
        // count as the same key.
        if (i >= 0 && i + 1 < t.size())
            teclas[t.at(i + 1).toLower()] << t;
    }
    for (auto it = teclas.cbegin(); it != teclas.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.value().join(QStringLiteral(", ")).toStdString();
    // Without this the loop would also pass on an empty map, for instance if no buttons were
    // found.
    EXPECT_TRUE(teclas.contains(QLatin1Char('s')));
}
}
