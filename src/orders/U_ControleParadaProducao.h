#pragma once
// Production stoppage control. Every period in which the station stops
// producing is recorded with a reason: the operator presses "&Parar", or the
// station is idle (no key, mouse, menu or station activity) for the company's
// interval. Either way a stoppage row is opened and a full-screen window
// demands a category and a motive before work goes on. A stoppage left open
// (a logoff, a crash) is shown again when the order list next opens.

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <functional>

class Database;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

enum class TPrograma { EntradaProducao, SaidaProducao };

/// Event type weighing stations post (to themselves) to say the operator is active.
constexpr int kEventoAtividade = 1001; // QEvent::User + 1

/// Layout: left tool bar, start time and running clock, category and motive tiles, stoppage details.
class TCF_ControleParadaProducao : public QDialog {
    Q_OBJECT
public:
    explicit TCF_ControleParadaProducao(QWidget *parent = nullptr);

    QPushButton *B_Voltar = nullptr;
    QPushButton *B_Logoff = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *lblParadoDesde = nullptr;
    QLabel *lblDataHoraInicio = nullptr;
    QLabel *lblCronometro = nullptr;
    QScrollArea *DBCtrlGrid1 = nullptr; ///< category tiles: one column, five rows shown
    QScrollArea *DBCtrlGrid2 = nullptr; ///< motive tiles: three columns, five rows shown
    QLabel *lblLinhaProducao = nullptr;
    QLabel *lblEstacaoTrabalho = nullptr;
    QLabel *lblOperador = nullptr;

    static QColor corTile() { return QColor(255, 205, 206); }
    static QColor corPainel() { return QColor(236, 0, 0); }
    static QColor corPainelEscuro() { return QColor(140, 0, 0); }
};

class TF_ControleParadaProducao : public TCF_ControleParadaProducao {
    Q_OBJECT
public:
    /// Runs on `db` (the shared connection); owned by the order list.
    explicit TF_ControleParadaProducao(Database &db, QWidget *owner = nullptr);
    ~TF_ControleParadaProducao() override;

    TPrograma programaAtivo = TPrograma::EntradaProducao;
    QString nomeTerminal;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPCP = 0;
    QDateTime dataInicial;
    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;

    QTimer *cronoTimer = nullptr;
    QTimer *TimerOcioso = nullptr;

    /// Starts watching: reads the idle interval, resumes an open stoppage.
    void gerenciarParada(TPrograma programa, double idLinhaProducao);
    void atualizaLinhaProducao(double idLinhaProducao);
    void setIdTabelaPCP(double idTabelaPcp);
    /// "&Parar".
    void ativaParadaProducao();

    void TimerOciosoTimer();
    void cronoTimerTimer();
    void B_LogoffClick();
    void FormShow();
    /// True when the window may close; records the end of the stoppage.
    bool FormCloseQuery();
    void lblDescricaoCategoriaParadaClick(double idCategoria);
    void lblDescricaoMotivoClick(double idMotivo);

    /// Idle interval in milliseconds, as configured (before test scaling).
    int intervaloOcioso() const { return intervaloOciosoMs_; }
    /// The stoppage window is being shown.
    bool exibindo() const { return exibindo_; }
    /// Id of the stoppage row being shown (0 when none).
    double idParadaAtual() const { return idParada_; }

    /// What "&Logoff" does after the operator confirms: ends every window of
    /// the module and the host application (no other process is touched).
    std::function<void()> encerrarAplicacao;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Opcao {
        double id = 0;
        QString descricao;
    };
    void registrarParada(bool comMensagem);
    bool abreParadaAberta();
    void exibeParada();
    void tentaFechar();
    void carregaCategorias();
    void carregaMotivos(double idCategoria);
    void montaTiles(QScrollArea *area, const QList<Opcao> &opcoes, int colunas, const char *prefixo,
                    QList<QLabel *> &tiles);
    void efeitoBotoes(QLabel *tile);
    void reiniciaOcioso();

    Database &db_;
    int intervaloOciosoMs_ = 30000;
    bool monitorando_ = false;
    bool exibindo_ = false;
    double idParada_ = 0;
    QList<QLabel *> tilesCategoria_;
    QList<QLabel *> tilesMotivo_;
};

/// Logoff: ends every window of the application (modal ones return from their
/// loops) and asks the application's own event loop to end.
void encerraJanelasDoModulo();
