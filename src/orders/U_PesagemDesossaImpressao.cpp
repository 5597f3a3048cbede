/*
 * Builds the weighing report of one production order as a list of bands, then prints or previews
 * it. B_VisualizaClick has MontaRelatorio run the chosen query, fill the page header from the
 * first row and hand the rows to the analytic or the synthetic builder. Both builders start a new
 * group whenever a key differs from the row before, so they rely on the query delivering equal
 * species and products next to each other. The analytic builder reads its product, species and
 * grand totals from separate queries, while the synthetic one adds them up from the rows.
 */
#include "U_PesagemDesossaImpressao.h"

#include "PesagemDesossaSql.h"

#include "dialogs/Avisos.h"
#include "database/Database.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_Preview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Columns (mm) of piece counts and weights in every total line.
constexpr double kColPecas = 70;
// Numbers are 25 mm wide from these columns and their unit starts 26 mm after them: pieces fill 70
// to 95 with "Peças" at 96 to 108, weights fill 110 to 135 with "Kg" at 136. Moving one column
// means checking that the texts beside it still fit.
constexpr double kColPeso = 110;


// Shown until the company's own logo is read.
QImage logoPadrao()
{
    QImage img(300, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(QColor(140, 0, 0), 6));
    // The inset of 3 is half the pen width of 6, so the whole frame stroke stays inside the image.
    p.drawRect(img.rect().adjusted(3, 3, -3, -3));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("ZELTA"));
    return img;
}

ReportItem item(double x, double w, const QString &text, bool bold = false, Qt::Alignment align = Qt::AlignLeft)
{
    ReportItem i;
    i.x = x;
    i.width = w;
    i.text = text;
    i.bold = bold;
    i.align = align;
    return i;
}

// Right alignment lets the digits of numbers with the same decimals line up under each other from
// band to band.
ReportItem numero(double x, double w, const QString &text)
{
    return item(x, w, text, false, Qt::AlignRight);
}

// Group key of a field: a null gets a text of its own, so a change between null and a real id
// starts a new group like a change between two ids.
QString chave(const Field &f)
{
    return f.IsNull() ? QStringLiteral("<null>") : f.AsString();
}

// Passes a null id on as a null parameter instead of turning it into a number, which could select
// the rows of a real id.
void bindId(Param &p, const Field &f)
{
    if (f.IsNull())
        p.SetNull();
    else
        p.AsInteger(f.AsInteger());
}
}

// Rounds to a fixed number of decimals and pads with zeros: 1234.5 with 3 decimals gives
// "1,234.500". The locale is set here, so the output does not change with the settings of the
// station.
QString FormataNumeroRelatorio(double valor, int decimais)
{
    // The module's separators ("." decimal, "," thousands), as the order list
    // and the scale screens show quantities.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(valor, 'f', decimais);
}

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(Database &db, const OrdemImpressao &ordem, QWidget *parent)
    : TF_Print_Form5(parent)
    , db_(db)
    , ordem_(ordem)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    setWindowTitle(tr("Impressão Pesagens Desossa"));

    rgTipoImpressao = new QGroupBox(tr("Tipo de Impressão do Relatório"), pnlClient);
    rgTipoImpressao->setObjectName(QStringLiteral("rgTipoImpressao"));
    rbAnalitico = new QRadioButton(tr("&Analítico"), rgTipoImpressao);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbAnalitico->setChecked(true);
    // Alt+S belongs to "&Sair" of the toolbar.
    rbSintetico = new QRadioButton(tr("Sin&tético (Resumo)"), rgTipoImpressao);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    auto *rg = new QVBoxLayout(rgTipoImpressao);
    rg->addWidget(rbAnalitico);
    rg->addWidget(rbSintetico);
    ckBoxQuebra = new QCheckBox(tr("Fazer Quebra Pela Qualidade da Carcaça"), pnlClient);
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    auto *layout = new QVBoxLayout(pnlClient);
    layout->addWidget(rgTipoImpressao);
    layout->addWidget(ckBoxQuebra);
    layout->addStretch(1);

    // Read once, when the dialog is built; without the setting the caption stays empty.
    LinhaRodape = QSettings().value(QStringLiteral("Relatorios/LinhaRodape")).toString();

    // A4 less 10 mm on each side leaves 190 mm across. The widest band, the product total, ends at
    // exactly 182 + 8 = 190, so wider margins would need narrower columns.
    Impressora = new QPrinter(QPrinter::HighResolution);
    Impressora->setPageSize(QPageSize(QPageSize::A4));
    Impressora->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

TF_PesagemDesossaImpressao::~TF_PesagemDesossaImpressao()
{
    // QPrinter is not a QObject and has no parent to free it, so the dialog deletes it itself.
    delete Impressora;
}

int TF_PesagemDesossaImpressao::TipoImpressao() const
{
    return rbSintetico->isChecked() ? 1 : 0;
}

// Opens the main query with the same four parameters for both layouts. The ids are kept as double,
// and rounding instead of truncating keeps an id stored as 41.9999999 at 42. The caller owns the
// query and reads it after this returns.
void TF_PesagemDesossaImpressao::abreRelatorio(Query &q, bool sintetico)
{
    q.SQL = sintetico ? PesagemDesossaSql::RelatorioSintetico() : PesagemDesossaSql::RelatorioAnalitico();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(std::llround(ordem_.codigoEmpresa));
    q.ParamByName(QStringLiteral("DATA_DESOSSA")).AsDate(ordem_.dataDesossa);
    q.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).AsInteger(std::llround(ordem_.idOrdemProducao));
    q.ParamByName(QStringLiteral("QUEBRA_QUALIDADE")).AsInteger(ckBoxQuebra->isChecked() ? 1 : 0);
    q.Open();
}

// Fills the page header and footer from the row the query stands on, so the caller must have moved
// to the first row of a result that is not empty.
void TF_PesagemDesossaImpressao::cabecalho(Query &q, ReportDocument &doc, bool sintetico)
{
    // The company logo replaces the built-in image the first time a report prints.
    if (!logoCarregado_) {
        // The logo is asked for once per dialog; a null answer is replaced by the drawn image, and
        // either one is kept for the later reports.
        logoCarregado_ = true;
        logo_ = LogotipoEmpresa();
        if (logo_.isNull())
            logo_ = logoPadrao();
    }
    doc.logo = logo_;
    doc.title = sintetico ? tr("Resumo de Pesagem para Desossa - Sintético")
                          : tr("Resumo de Pesagem para Desossa - Analítico");
    doc.footerCaption = LinhaRodape;
    doc.printedAt = QDateTime::currentDateTime();
    doc.headerFields = {
        {tr("Ordem de Produção:"), QString::number(q.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsInteger())},
        {tr("Procedência:"), q.FieldByName(QStringLiteral("DESCRICAO_PROCEDENCIA")).AsString()},
        {tr("Data:"), q.FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("dd/MM/yyyy"))},
        {tr("Placa:"), q.FieldByName(QStringLiteral("PLACA")).AsString()},
        {tr("Total Estimado:"), FormataNumeroRelatorio(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 3)},
        {tr("N. Certificado:"), q.FieldByName(QStringLiteral("NUMERO_CERTIFICADO")).AsString()},
    };
}

// Builds the detail band of one analytic row by running a second query for its single weights.
// Both subtotals restart here and cover just this row; they are left in the fields for the quality
// footer, which is printed only when the next row, or the end of the data, closes the group.
void TF_PesagemDesossaImpressao::ppDetailBand1BeforePrint(Query &row, ReportBand &band)
{
    SubTotalPeso = 0;
    SubTotalPeca = 0;
    const double qualidade = row.FieldByName(QStringLiteral("ID_QUALIDADE_CARCACA")).AsFloat();
    Query Q_Peso(db_);
    Q_Peso.SQL = PesagemDesossaSql::PesosRelatorio();
    Q_Peso.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).AsInteger(std::llround(ordem_.idOrdemProducao));
    bindId(Q_Peso.ParamByName(QStringLiteral("ESPECIE")), row.FieldByName(QStringLiteral("ID_ESPECIE_GADO")));
    Q_Peso.ParamByName(QStringLiteral("SEQ_PRODUTO")).AsInteger(row.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsInteger());
    // Has to carry the same choice as QUEBRA_QUALIDADE in the main query, because the weights
    // fetched here belong to a row which that query produced.
    Q_Peso.ParamByName(QStringLiteral("QUEBRA")).AsInteger(ckBoxQuebra->isChecked() ? 1 : 0);
    Q_Peso.ParamByName(QStringLiteral("QUALIDADE")).AsInteger(std::llround(qualidade));
    Q_Peso.Open();
    // Each record is one weighed piece, so the record count is the piece count; no weights leave
    // both subtotals at zero and the memo empty.
    SubTotalPeca = Q_Peso.RecordCount();
    QString texto;
    for (Q_Peso.First(); !Q_Peso.Eof(); Q_Peso.Next()) {
        const double peso = Q_Peso.FieldByName(QStringLiteral("PESO")).AsFloat();
        SubTotalPeso += peso;
        // Weights of 12.5 and 13.2 give " 12.500 - 13.200 -": each weight brings its own leading
        // blank and closing dash.
        texto += QLatin1Char(' ') + FormataNumeroRelatorio(peso, 3) + QStringLiteral(" -");
    }
    band.memo = texto;
    band.memoX = 10;
}

void TF_PesagemDesossaImpressao::ppDetailBand1AfterPrint()
{
    // The memo of the next row starts empty; the subtotal fields stay for the quality footer.
}

// Species and product group headers, the same in both reports.
void TF_PesagemDesossaImpressao::cabecalhoGrupo(Query &q, ReportDocument &doc, const QString &produto,
                                                bool novaEspecie, bool novoProduto)
{
    if (novaEspecie) {
        ReportBand b;
        b.items << item(0, 20, tr("Espécie:"), true)
                << item(20, 120, q.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_GADO")).AsString(), true);
        // The first band of the document gets neither a line nor a gap, as nothing stands above it
        // to be separated from.
        b.lineAbove = doc.bands.size() > 0;
        b.spaceBefore = doc.bands.isEmpty() ? 0 : 2;
        doc.bands << b;
    }
    if (novoProduto) {
        ReportBand b;
        b.items << item(5, 18, tr("Produto:"), true)
                << item(23, 160, produto + QStringLiteral(" - ")
                                     + q.FieldByName(QStringLiteral("DESCRICAO_PRODUTO")).AsString());
        b.spaceBefore = 1;
        doc.bands << b;
    }
}

// Analytic layout: headers on a change of key, one detail band per row, and footers from the
// innermost group outwards. The footers run when the query already stands on the next group, so
// they use local copies of the keys of the group that ended and not the query's fields.
void TF_PesagemDesossaImpressao::montaAnalitico(Query &q, ReportDocument &doc)
{
    const bool quebra = ckBoxQuebra->isChecked();
    QString especieAtual, produtoAtual, qualidadeAtual;
    QString descQualidade;
    Field *especieId = nullptr;
    qint64 seqProduto = 0;
    QVariant especieValor;
    bool primeiro = true;

    // Prints the subtotals left by the last detail band and then clears them. Without the quality
    // break there is no such group, so nothing is printed.
    auto rodapeQualidade = [&] {
        if (!quebra)
            return;
        ReportBand b;
        b.items << item(10, 18, tr("Subtotal"), true) << item(28, 18, tr("Qualidade:"), true)
                << item(46, 22, descQualidade) << numero(kColPecas, 25, FormataNumeroRelatorio(SubTotalPeca, 2))
                << item(kColPecas + 26, 12, tr("Peças")) << numero(kColPeso, 25, FormataNumeroRelatorio(SubTotalPeso, 3))
                << item(kColPeso + 26, 8, tr("Kg"));
        doc.bands << b;
        SubTotalPeso = 0;
        SubTotalPeca = 0;
    };
    // Pieces, weight and (of a product only) mean tare of the current species.
    auto soma = [&](bool porProduto) {
        Query s(db_);
        s.SQL = porProduto ? PesagemDesossaSql::TotalProdutoRelatorio() : PesagemDesossaSql::TotalEspecieRelatorio();
        s.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).AsInteger(std::llround(ordem_.idOrdemProducao));
        // Set as a variant so that a group without a species is asked for with a null value.
        s.ParamByName(QStringLiteral("ESPECIE")).SetValue(especieValor);
        if (porProduto)
            s.ParamByName(QStringLiteral("SEQ_PRODUTO")).AsInteger(seqProduto);
        s.Open();
        return std::make_tuple(s.FieldByName(QStringLiteral("QTDE")).AsFloat(), s.FieldByName(QStringLiteral("PESO")).AsFloat(),
                               porProduto ? s.FieldByName(QStringLiteral("TARA_MEDIA")).AsFloat() : 0.0);
    };
    auto rodapeProduto = [&] {
        const auto [qtde, peso, tara] = soma(true);
        ReportBand b;
        b.items << item(5, 45, tr("Total do Produto: "), true) << numero(kColPecas, 25, FormataNumeroRelatorio(qtde, 2))
                << item(kColPecas + 26, 12, tr("Peças")) << numero(kColPeso, 25, FormataNumeroRelatorio(peso, 2))
                << item(kColPeso + 26, 8, tr("Kg")) << item(141, 22, tr("Tara Média"), true, Qt::AlignRight)
                << numero(164, 17, FormataNumeroRelatorio(tara, 3)) << item(182, 8, tr("Kg"));
        b.spaceBefore = 0.5;
        doc.bands << b;
    };
    auto rodapeEspecie = [&] {
        const auto [qtde, peso, tara] = soma(false);
        Q_UNUSED(tara);
        ReportBand b;
        b.items << item(0, 45, tr("Total da Espécie: "), true) << numero(kColPecas, 25, FormataNumeroRelatorio(qtde, 2))
                << item(kColPecas + 26, 12, tr("Peças")) << numero(kColPeso, 25, FormataNumeroRelatorio(peso, 2))
                << item(kColPeso + 26, 8, tr("Kg"));
        b.spaceBefore = 0.5;
        doc.bands << b;
    };

    for (q.First(); !q.Eof(); q.Next()) {
        especieId = &q.FieldByName(QStringLiteral("ID_ESPECIE_GADO"));
        const QString especie = chave(*especieId);
        const QString produto = q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
        const QString qualidade = q.FieldByName(QStringLiteral("ID_QUALIDADE_CARCACA")).AsString();
        // A change at an outer level forces a change at the inner ones. If species 1 ends with
        // product 10 and species 2 begins with product 10, the product code is equal, yet the
        // product and quality groups still close and open again.
        const bool novaEspecie = primeiro || especie != especieAtual;
        const bool novoProduto = novaEspecie || produto != produtoAtual;
        const bool novaQualidade = novoProduto || qualidade != qualidadeAtual;
        // Close the old groups before the copies below take the new keys: quality first, then
        // product, then species, so each total stands under the rows it sums. The first row has no
        // group to close.
        if (!primeiro) {
            if (novaQualidade)
                rodapeQualidade();
            if (novoProduto)
                rodapeProduto();
            if (novaEspecie)
                rodapeEspecie();
        }
        primeiro = false;
        especieAtual = especie;
        produtoAtual = produto;
        qualidadeAtual = qualidade;
        // The value is copied because especieId points at a field of the query, which shows
        // another row once the query moves on.
        especieValor = especieId->IsNull() ? QVariant() : QVariant(especieId->AsInteger());
        seqProduto = q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsInteger();
        descQualidade = q.FieldByName(QStringLiteral("DESCRICAO_QUALIDADE_CARCACA")).AsString();
        cabecalhoGrupo(q, doc, produto, novaEspecie, novoProduto);
        ReportBand detalhe;
        ppDetailBand1BeforePrint(q, detalhe);
        doc.bands << detalhe;
        ppDetailBand1AfterPrint();
    }
    // No key change follows the last row, so its groups are closed here.
    if (!primeiro) {
        rodapeQualidade();
        rodapeProduto();
        rodapeEspecie();
    }
    // The grand total is asked for by order alone, independently of the rows looped over above.
    Query total(db_);
    total.SQL = PesagemDesossaSql::TotalGeralRelatorio();
    total.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).AsInteger(std::llround(ordem_.idOrdemProducao));
    total.Open();
    ReportBand b;
    b.items << item(0, 45, tr("Total Geral"), true)
            << numero(kColPecas, 25, FormataNumeroRelatorio(total.FieldByName(QStringLiteral("QTDE")).AsFloat(), 2))
            << item(kColPecas + 26, 12, tr("Peças"))
            << numero(kColPeso, 25, FormataNumeroRelatorio(total.FieldByName(QStringLiteral("PESO")).AsFloat(), 3))
            << item(kColPeso + 26, 8, tr("Kg"));
    b.lineAbove = true;
    b.spaceBefore = 2;
    doc.bands << b;
}

// Synthetic layout: the same group changes as the analytic one, but with the counts and sums that
// the rows already carry, so no further query is needed.
void TF_PesagemDesossaImpressao::montaSintetico(Query &q, ReportDocument &doc)
{
    const bool quebra = ckBoxQuebra->isChecked();
    QString especieAtual, produtoAtual;
    bool primeiro = true;
    // Three levels of running totals. Product and species are zeroed by their own footers, the
    // grand total never. Rows of 10 and 5 pieces for one product and 7 for the next give product
    // totals of 15 and 7, and a species total of 22.
    double pecasProduto = 0, pesoProduto = 0, pecasEspecie = 0, pesoEspecie = 0, pecasTotal = 0, pesoTotal = 0;

    auto linhaTotais = [&](double x, const QString &titulo, double pecas, double peso) {
        ReportBand b;
        b.items << item(x, 45, titulo, true) << numero(kColPecas, 25, FormataNumeroRelatorio(pecas, 0))
                << item(kColPecas + 26, 12, tr("Peças")) << numero(kColPeso, 25, FormataNumeroRelatorio(peso, 3))
                << item(kColPeso + 26, 8, tr("Kg"));
        b.spaceBefore = 0.5;
        return b;
    };
    auto rodapeProduto = [&] {
        doc.bands << linhaTotais(5, tr("Total Produto:"), pecasProduto, pesoProduto);
        pecasProduto = pesoProduto = 0;
    };
    auto rodapeEspecie = [&] {
        doc.bands << linhaTotais(0, tr("Total Espécie:"), pecasEspecie, pesoEspecie);
        pecasEspecie = pesoEspecie = 0;
    };

    for (q.First(); !q.Eof(); q.Next()) {
        const QString especie = chave(q.FieldByName(QStringLiteral("ID_ESPECIE_GADO")));
        const QString produto = q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
        const bool novaEspecie = primeiro || especie != especieAtual;
        const bool novoProduto = novaEspecie || produto != produtoAtual;
        if (!primeiro) {
            if (novoProduto)
                rodapeProduto();
            if (novaEspecie)
                rodapeEspecie();
        }
        primeiro = false;
        especieAtual = especie;
        produtoAtual = produto;
        cabecalhoGrupo(q, doc, produto, novaEspecie, novoProduto);
        const double pecas = q.FieldByName(QStringLiteral("TOTAL_PECAS")).AsFloat();
        const double peso = q.FieldByName(QStringLiteral("TOTAL_PESO")).AsFloat();
        // Without the quality break a row prints no line of its own and shows up only in the
        // totals.
        if (quebra) {
            ReportBand b;
            b.items << item(10, 18, tr("Qualidade:"), true)
                    << item(28, 40, q.FieldByName(QStringLiteral("DESCRICAO_QUALIDADE_CARCACA")).AsString())
                    << numero(kColPecas, 25, FormataNumeroRelatorio(pecas, 0)) << item(kColPecas + 26, 12, tr("Peças"))
                    << numero(kColPeso, 25, FormataNumeroRelatorio(peso, 3)) << item(kColPeso + 26, 8, tr("Kg"));
            doc.bands << b;
        }
        // Added after the footers above, since the row already belongs to the new group; adding
        // earlier would count it in the group that just ended.
        pecasProduto += pecas;
        pesoProduto += peso;
        pecasEspecie += pecas;
        pesoEspecie += peso;
        pecasTotal += pecas;
        pesoTotal += peso;
    }
    if (!primeiro) {
        rodapeProduto();
        rodapeEspecie();
    }
    ReportBand total = linhaTotais(0, tr("Total Geral:"), pecasTotal, pesoTotal);
    total.lineAbove = true;
    total.spaceBefore = 2;
    doc.bands << total;
}

// The choice of layout is read once, so the query, the title and the builder agree. With an empty
// result the user gets the message and doc is left untouched.
bool TF_PesagemDesossaImpressao::MontaRelatorio(ReportDocument &doc)
{
    const bool sintetico = TipoImpressao() != 0;
    Query q(db_);
    abreRelatorio(q, sintetico);
    if (q.IsEmpty()) {
        Aviso(this, tr("Não há nada a ser impresso!!!"));
        return false;
    }
    // Starts from an empty document, because the builders append bands and test for an empty list
    // to recognise the first one.
    doc = ReportDocument();
    q.First();
    cabecalho(q, doc, sintetico);
    if (sintetico)
        montaSintetico(q, doc);
    else
        montaAnalitico(q, doc);
    return true;
}

// Builds the document anew on each click, so a changed option takes effect at once. The print
// button asks for the printer first, and any other sender gets the preview.
void TF_PesagemDesossaImpressao::B_VisualizaClick(QObject *sender)
{
    ReportDocument doc;
    if (!MontaRelatorio(doc))
        return;
    if (sender == B_Imprime) {
        QPrintDialog dialog(Impressora, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        // Cancelling the dialog prints nothing and does not fall through to the preview.
        if (showModal(&dialog) == QDialog::Accepted)
            doc.print(Impressora);
        return;
    }
    TF_Preview preview(this);
    // Gives the preview the same paper and margins as the printer, so both lay the bands out on
    // the same page area.
    preview.Printer->setPageLayout(Impressora->pageLayout());
    // The callback holds doc by reference, so it may only be called while this method is still
    // running.
    preview.Execute([&doc](QPrinter *printer) { doc.print(printer); });
}
