#pragma once
// Edits that take upper case only: label codes are printed in upper case, and a
// code typed in lower case must still read as the label it is.

class QLineEdit;

/// Every character typed or pasted into the edit becomes upper case.
void ForcarMaiusculas(QLineEdit *edit);
