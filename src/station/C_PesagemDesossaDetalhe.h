#pragma once
// Layout of the weighing station "Detalhes Entrada Produção": controls only.
// Every control is a public member carrying its name as its objectName; the
// behaviour lives in TF_PesagemDesossaDetalhe.

#include "dialogs/C_DetailGrid5.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;
class TNumEdit;

class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalhe(QWidget *parent = nullptr);

    // Tool bar
    QPushButton *b_Impressora = nullptr;            ///< "&Impressora"
    QPushButton *B_ConfLeitor = nullptr;            ///< serial reader set-up
    QPushButton *btnRetornarMateriaPrima = nullptr; ///< return weighing

    // Order, station and scale
    QComboBox *cmbOrdemProducao = nullptr;
    QLabel *txtOrdemProducao = nullptr;
    QLabel *lblTerminal = nullptr;
    QLabel *txtTerminal = nullptr;
    QLabel *lblBalanca = nullptr;
    QComboBox *cmbBalanca = nullptr;

    // Entry modes: item index 0 "Balança", 1 "Manual", 2 "Leitor", 3 "Leitor e Balança"
    QLabel *lblFormaEntrada = nullptr;
    QGroupBox *cxRadioGroup1 = nullptr;
    QButtonGroup *cxRadioGroup1Itens = nullptr;
    QRadioButton *rbFormaEntrada[4] = {};

    // Function keys
    QPushButton *SpeedButton10 = nullptr;      ///< F1 open / close the weighing
    QPushButton *btnProduto = nullptr;         ///< F2
    QPushButton *btnEspecie = nullptr;         ///< F3
    QPushButton *btnTipificacao = nullptr;     ///< F4
    QPushButton *B_Confirma = nullptr;         ///< F5
    QPushButton *btnQualidade = nullptr;       ///< F6
    QPushButton *btnPeso = nullptr;            ///< F7
    QPushButton *SpeedButton4 = nullptr;       ///< F8 hook rack
    QPushButton *SpeedButton2 = nullptr;       ///< F9 tare
    QPushButton *SpeedButton11 = nullptr;      ///< F10 reverse the last weighing
    QPushButton *btnEstornoEtiqueta = nullptr; ///< Alt+F10 reverse labels
    QPushButton *btnLote = nullptr;            ///< F11
    QFrame *pnlParar = nullptr;
    QPushButton *b_parar = nullptr;            ///< Alt+F12

    // Product and lot
    QLabel *lblProduto = nullptr;
    QLineEdit *Edit3 = nullptr;
    QPushButton *SpeedButton1 = nullptr;  ///< product search
    QLabel *Label13 = nullptr;            ///< product description
    QLabel *lblLote = nullptr;
    QLineEdit *Edit4 = nullptr;
    QPushButton *SpeedButton12 = nullptr; ///< lot search
    QLabel *Label16 = nullptr;            ///< lot description
    QLineEdit *Edit1 = nullptr;           ///< number of the next weighing
    QLineEdit *Edit2 = nullptr;           ///< weight to record

    // Species, typification, quality, storage address
    QFrame *pnlDadosEspecie = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QComboBox *DBLookupComboBox3 = nullptr;
    QFrame *pnlEnderecamento = nullptr;
    QComboBox *DBLookupComboBox4 = nullptr;

    // Labels read
    QFrame *Panel_Etiqueta = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox2 = nullptr; ///< "F12 - Manual "
    QPushButton *btnOp = nullptr;

    QCheckBox *CheckBox1 = nullptr;        ///< "&Pesagem Automática"
    QCheckBox *ChkPesagemManual = nullptr; ///< "Pesagem Manual"

    // Weight panel
    QFrame *Panel9 = nullptr;
    QCheckBox *b_Liga = nullptr;   ///< the reading switch
    QLabel *Label8 = nullptr;      ///< gross
    QLabel *Label19 = nullptr;     ///< tare, shown negative
    QLabel *Label22 = nullptr;     ///< net
    QLabel *lblMensagem = nullptr; ///< "Aguardando Pesagem ..."
    QLabel *lblStatusBalanca = nullptr; ///< a scale that stopped answering
    QLabel *Label28 = nullptr;     ///< "Peso Confirmado!"
    QLabel *imgUltimaEtiqueta = nullptr; ///< picture of the last label printed here

    // Tares
    QFrame *Panel3 = nullptr;
    QFrame *pnlGancheira = nullptr;
    QLabel *lblTaraCarretilha = nullptr;
    TNumEdit *NumEdit1 = nullptr; ///< trolley tare
    QCheckBox *cbGancheira = nullptr;
    QLabel *lblTaraGancheira = nullptr;
    TNumEdit *edtTaraGancheira = nullptr;
    QSpinBox *SpinGancheira = nullptr;
    QCheckBox *chkBalancim = nullptr;
    TNumEdit *edtTaraBalancim = nullptr;
    QFrame *pnlRecipiente = nullptr;
    QComboBox *cmbRecipienteIndustrial = nullptr;
    TNumEdit *edtVaras = nullptr;
    QLabel *lblPesoRecipiente = nullptr;
    QLabel *lblTaraVaras = nullptr;
    QLabel *lblTaraRecipiente = nullptr;

    QFrame *pnlQtdManual = nullptr;
    TNumEdit *nEdtQtdManual = nullptr;

    QFrame *pnlMensagem = nullptr;
    QLabel *lblTextoMensagem = nullptr;

    // Recorded weighings and totals
    QTableView *DBGrid1 = nullptr;
    QFrame *pnlTotalOrdem = nullptr;
    QLabel *lblTotalOrdem = nullptr;
    QFrame *pnlTotalProduto = nullptr;
    QLabel *lblTotalProduto = nullptr;
    QFrame *pnlTotalDia = nullptr;
    QLabel *lblTotalDia = nullptr;

    QTimer *Timer1 = nullptr; ///< hides "Peso Confirmado!"
};
