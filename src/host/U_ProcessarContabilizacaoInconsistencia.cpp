/*
 * Lists the recorded accounting inconsistencies in a grid and draws the same rows as a paged
 * landscape report. One query feeds both: a model presents it to the grid, and the report reads
 * its rows by index. A single column table gives the grid titles and the report's headings, fields
 * and widths. The constructor wires query, model and grid and prepares the header texts, but
 * leaves the query closed; showing the screen or drawing the report opens it if the caller has
 * not.
 */
#include "host/U_ProcessarContabilizacaoInconsistencia.h"

#include "database/DataSetModel.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "database/U_ZELTA.h"
#include "dialogs/AppException.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>

namespace {
// One column shared by the grid and the report; campo has to match a column name or alias in the
// query.
struct Coluna {
    const char *campo;
    const char *titulo;
    double largura; // share of the page width
};
// The shares add up to 1.00, so widening one column means narrowing another. Titles are only
// marked for translation here and go through tr() when used, after a translator can have been
// installed.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 0.08},
    {"DATA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"), 0.14},
    {"CHAVE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"), 0.14},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"), 0.10},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"), 0.12},
    {"DESCRICAO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 0.42},
};
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent, Database *db)
    : TCF_ProcessarContabilizacaoInconsistencia(parent)
{
    Database *d = db ? db : (DataModule_Library ? DataModule_Library->Database1 : nullptr);
    if (!d)
        throw DatabaseError(QStringLiteral("Conexão \"Data_Base\" não disponível"));
    Q_Inconsistencia = std::make_unique<Query>(*d);
    // The description is cut to 250 characters and renamed to DESCRICAO, the name the column table
    // looks up.
    Q_Inconsistencia->SQL << QStringLiteral(
        "select codigo_empresa, data, chave, especie, documento, substr(descricao_erro, 1, 250) descricao "
        "from zelta_fis.inconsistencia_contabilizacao order by data, especie");
    model_ = std::make_unique<DataSetModel>(Q_Inconsistencia.get());
    for (const Coluna &c : kColunas)
        model_->setColumnTitle(QLatin1String(c.campo), tr(c.titulo));
    cxGrid1->setModel(model_.get());
    model_->bindSelection(cxGrid1->selectionModel());
    // Assigned while the query is still closed, so the first opening already refreshes the total.
    Q_Inconsistencia->AfterOpen = [this](Query &) { atualizaTotal(); };
    connectGuarded(B_Imprime, &QPushButton::clicked, this, [this] { B_ImprimeClick(); });
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid belongs to the base class and outlives this destructor's body, so it lets go of the
    // model first. The model was built on a raw pointer to the query, so it goes before the query.
    cxGrid1->setModel(nullptr);
    model_.reset();
    Q_Inconsistencia.reset();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(double(EmpresaAtual()));
    // The server's date is read once and used for both ends, so the period always covers a single
    // day and cannot straddle midnight.
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
    // The error dialog opens the query before showing the screen, to test for rows; this check
    // avoids running it a second time.
    if (!Q_Inconsistencia->Active())
        Q_Inconsistencia->Open();
    cxGrid1->resizeColumnsToContents();
}

void TF_ProcessarContabilizacaoInconsistencia::showEvent(QShowEvent *event)
{
    TCF_ProcessarContabilizacaoInconsistencia::showEvent(event);
    FormShow();
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    lblTotal->setText(tr("Total:") + QLocale().toString(Q_Inconsistencia->RecordCount()));
}

QStringList TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() const
{
    return {tr("Empresa:") + QLatin1Char(' ') + sEmpresaContabil, tr("Período:") + QLatin1Char(' ') + sPeriodoContabil};
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Without a default printer the click raises an error before any painting starts.
    if (QPrinterInfo::defaultPrinter().isNull())
        throw std::runtime_error(tr("Nenhuma impressora disponível para imprimir o relatório.").toStdString());
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(tr(TituloRelatorio));
    Relatorio(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::Relatorio(QPrinter &printer)
{
    if (!Q_Inconsistencia->Active())
        Q_Inconsistencia->Open();
    // The orientation is set before painting begins and before the page is measured, because the
    // width and height below depend on it.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error(tr("Não foi possível iniciar a impressão.").toStdString());

    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int w = page.width();
    QFont titulo(QStringLiteral("Arial"), 14, QFont::Bold);
    QFont normal(QStringLiteral("Arial"), 8);
    QFont negrito(QStringLiteral("Arial"), 8, QFont::Bold);
    // Line height is the font height plus 40 percent: 20 pixels give 28. Multiplying first
    // matters, since 14 / 10 in integers would be 1.
    const int linha = QFontMetrics(normal, &printer).height() * 14 / 10;

    std::vector<int> xs;
    double acc = 0;
    for (const Coluna &c : kColunas) {
        // Each column starts where the previous shares end: on a page 1000 pixels wide the starts
        // are about 0, 80, 220, 360, 460 and 580.
        xs.push_back(int(acc * w));
        acc += c.largura;
    }
    int y = 0;
    int pagina = 1;
    // Captures y and pagina by reference: it restarts y at the top, prints the current page number
    // and leaves y below the rule. It also leaves the normal font selected, which the rows rely
    // on.
    auto cabecalho = [&] {
        y = 0;
        p.setFont(titulo);
        const int th = QFontMetrics(titulo, &printer).height();
        p.drawText(QRect(0, y, w, th), Qt::AlignHCenter, tr(TituloRelatorio));
        y += th + linha / 2;
        p.setFont(negrito);
        for (const QString &l : RelatorioBeforePrint()) {
            p.drawText(QRect(0, y, w, linha), Qt::AlignLeft | Qt::AlignVCenter, l);
            y += linha;
        }
        p.drawText(QRect(0, y, w, linha), Qt::AlignRight | Qt::AlignVCenter, tr("Página %1").arg(pagina));
        y += linha;
        for (size_t i = 0; i < std::size(kColunas); ++i)
            p.drawText(QRect(xs[i], y, int(kColunas[i].largura * w), linha), Qt::AlignLeft | Qt::AlignVCenter,
                       tr(kColunas[i].titulo));
        y += linha;
        p.drawLine(0, y, w, y);
        p.setFont(normal);
    };
    cabecalho();
    const int n = Q_Inconsistencia->RecordCount();
    for (int r = 0; r < n; ++r) {
        // One line is kept free at the bottom for the total. With lines of 100 on a page of 1000,
        // a row at 800 still fits, while one at 900 goes to a new page.
        if (y + linha > page.height() - linha) {
            printer.newPage();
            // Raised before the header is drawn, since the header prints it.
            ++pagina;
            cabecalho();
        }
        for (size_t i = 0; i < std::size(kColunas); ++i) {
            const int col = Q_Inconsistencia->FieldByName(QLatin1String(kColunas[i].campo)).Index();
            const QVariant v = Q_Inconsistencia->ValueAt(r, col);
            const QString text = v.typeId() == QMetaType::QDateTime
                                     ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                     : v.toString();
            // Four pixels are left between neighbouring columns, and longer text is shortened with
            // an ellipsis to stay inside its cell.
            const QRect cell(xs[i], y, int(kColunas[i].largura * w) - 4, linha);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(normal, &printer).elidedText(text, Qt::ElideRight, cell.width()));
        }
        y += linha;
    }
    p.drawLine(0, y, w, y);
    p.setFont(negrito);
    p.drawText(QRect(0, y, w, linha), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Total:") + QLocale().toString(n));
    p.end();
}
