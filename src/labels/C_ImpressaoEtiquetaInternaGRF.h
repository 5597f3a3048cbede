/*
 * Declares two tool forms whose widgets are public, so derived code can fill and connect them,
 * with enums that name their table columns.
 */
#pragma once
// Layouts of the graphic package selection and of its file list.

#include "dialogs/C_Form5.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TCF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Values are column indexes 0 to 2 of grdPacotes, so they must keep the order of the titles.
    enum ColunaPacote { colSelecionado, colCodigo, colDescricao };
    explicit TCF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);
    QTabWidget *pgcPacotes = nullptr;
    QTableWidget *grdPacotes = nullptr;   ///< "Pacotes": tick, "Código Pacote", "Descrição Pacote"
    QTableWidget *grdLayouts = nullptr;   ///< "Layouts Utilizados": "Código", "Descrição"
    QPushButton *btnSelecionarTodos = nullptr;
    QPushButton *btnDesmarcarTodos = nullptr;
    QPushButton *btnInverterSelecao = nullptr;
    QPushButton *B_Arquivos = nullptr;
    QPushButton *B_Porta = nullptr;
};

class TCF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Indexes 0 to 4 of grdArquivos; class scope lets both forms use the name colSelecionado.
    enum ColunaArquivo { colSelecionado, colArquivo, colId, colPacote, colStatus };
    explicit TCF_ImpressaoEtiquetaInternaGRF_Enviar(QWidget *parent = nullptr);
    QTableWidget *grdArquivos = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QPushButton *B_Enviar = nullptr;
};
