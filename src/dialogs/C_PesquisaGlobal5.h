#pragma once
// Layout of the shared search dialog: tool bar "&OK", "&Cancela",
// "&Localizar"; the word-search panel; the read-only grid.

#include "C_Filter5.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;

class TCF_PesquisaGlobal5 : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_PesquisaGlobal5(QWidget *parent = nullptr);

    QPushButton *B_Localiza = nullptr;  ///< "&Localizar", disabled until there is a search text
    QFrame *Panel1 = nullptr;           ///< word-search panel
    QComboBox *ComboBox1 = nullptr;     ///< column to search in
    QComboBox *ComboBox2 = nullptr;     ///< operator
    QLineEdit *Word_Search = nullptr;   ///< search text
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QTableView *DBGrid1 = nullptr;

    QMenu *PopupMenu1 = nullptr;        ///< window and grid menu
    QAction *Localizar1 = nullptr;      ///< "&Localizar", F3
    QAction *OK1 = nullptr;             ///< "OK", Enter
    QAction *Cancela1 = nullptr;        ///< "Cancela", Escape
    QMenu *PopupMenu2 = nullptr;        ///< search text menu
    QAction *Localizar2 = nullptr;      ///< "Localizar", Enter
};
