#pragma once
// The production order list "Entrada Produção": the orders of a line and day
// that this station may work on, and the shared context of the weighing work.

#include "C_PesagemDesossa.h"
#include "OrderContext.h"

#include <QDialog>
#include <functional>

class TF_ControleParadaProducao;

class TF_PesagemDesossa : public TCF_PesagemDesossa {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;

    // Screen state
    QString NomeTerminal;
    QString AliasTerminal;
    bool UsandoLocalProducao = false;
    int LocalProducao = 0;
    bool parametro_balanca = false;
    double numero_decimais = 2;
    QVariant v_utiliza_rendimento;

    /// Stoppage control of this station, owned by the list.
    TF_ControleParadaProducao *ControleParada = nullptr;

    /// Company records production per production local; false on any error.
    bool ProducaoPorLocal();
    /// The user's production local, or -1 when there is none or on any error.
    int LocalProducaoUsuario();
    void ConfiguraLinha();

    // ---- Context of the weighing work -------------------------------------
    // The weighing station and the return screens read what the list holds
    // while they are open over it, and may move the current order.

    /// Snapshot of the current line, order, parameters, station row, process,
    /// date, terminal and local.
    OrderContext Contexto() const;
    /// Makes the order with this ID_ORDEM_PRODUCAO the current one (the grid
    /// follows); false and nothing moved when the list does not hold it.
    bool LocalizaOrdem(const QVariant &idOrdemProducao);
    /// Field of the current order, or an invalid QVariant when there is none.
    QVariant CampoOrdem(const QString &campo) const;
    /// Production date of the list.
    QDate DataProducao() const;
    /// ID_PROCESSO of the selected process, 0 when the process combo is hidden.
    QVariant IdProcesso() const;

    /// Builds the weighing station for the current order. "I&niciar" runs its
    /// two checks, shows the station through showModal (it reads Contexto() and
    /// may call LocalizaOrdem while open), releases it, searches again and
    /// returns to the current order. Until a station is set, no station opens.
    using FabricaEstacao = std::function<QDialog *(TF_PesagemDesossa &)>;
    void setFabricaEstacao(FabricaEstacao fabrica) { fabricaEstacao_ = std::move(fabrica); }

public slots:
    void FormShow();
    void B_LocalizaClick();
    void AdrockDateTimeEdit1Exit();
    void b_detalheClick();
    void DBLookupComboBox2CloseUp();
    void cmbProcessosCloseUp();
    void chkProgramadaClick();
    /// "Encerrar Ordem", "Finalizar", "&Parar": the order actions on the current order.
    virtual void B_EncerraClick();
    virtual void B_EncerrarOPClick();
    virtual void btnPararClick();
    /// "&Imprime": the production entry report of the current order on the list's date.
    virtual void b_imprimeClick();

protected:
    void showEvent(QShowEvent *event) override;

    void Q_LinhaAfterScroll();
    void Q_PesagemDesossaAfterOpen();
    void Q_PesagemDesossaAfterScroll();
    void Q_Parametro_BalancaAfterOpen();

private:
    bool dataFutura() const;
    QString mensagemSemLocal();
    /// Loads the lines; answers the stock control version they were asked with.
    int carregaLinhas();
    void carregaProcessos();
    void selecionaLinha(int indice);
    void gradeParaCursor(const QModelIndex &atual);
    void cursorParaGrade();
    void atualizaTotais();
    bool utilizaRendimento() const;

    bool mostrado_ = false;
    QDate dataRecusada_; // refused by the search that leaving the field set off
    QDate dataAceita_;   // the day the list shows
    bool movendo_ = false;
    FabricaEstacao fabricaEstacao_;
};

/// The order list while it exists (set by its constructor, cleared by its destructor).
extern TF_PesagemDesossa *F_PesagemDesossa;
