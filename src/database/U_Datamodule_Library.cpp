/*
 * Owns the connection that Database1 points to and prepares a session after connecting: role
 * first, then national settings, then the company. The constructor hooks that preparation to
 * AfterConnect, while SetEmpresa changes the company later. Grid captions follow a separate path,
 * from a text file into captions_, which TextoLocalizado reads.
 */
#include "U_Datamodule_Library.h"

#include "DatabaseError.h"
#include "Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    database_ = std::make_unique<Database>(QStringLiteral("Data_Base"));
    Database1 = database_.get();
    Database1->AfterConnect = [this](Database &db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Members are destroyed after this body, so the pointer is already null while the connection
    // is torn down.
    Database1 = nullptr;
}

void TDataModule_Library::Database1AfterConnect(Database &db)
{
    Query q(db);
    q.SQL << QStringLiteral("SET ROLE zelta_user");
    q.ExecSQL();
    q.SQL.clear();
    q.SQL << QStringLiteral("SELECT zelta.set_nls_parameters()");
    q.ExecSQL();
    bool ok = false;
    // Missing or non-numeric text leaves ok false and selects company 1; " 2 " gives 2.
    double empresa = db.ParamValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    q.SQL.clear();
    q.SQL << QStringLiteral("SELECT pkg_zelta.set_empresa(:empresa)");
    q.ParamByName(QStringLiteral("empresa")).AsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (QFileInfo::exists(path))
        CarregaLocalizador(path);
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    Query q(*Database1);
    q.SQL << QStringLiteral("SELECT pkg_zelta.set_empresa(:empresa)");
    q.ParamByName(QStringLiteral("empresa")).AsFloat(empresa);
    // An error here leaves the remembered company as it was.
    q.ExecSQL();
    // A session opened again after a loss works for the same company.
    Database1->RememberSetting("pkg_zelta.empresa", QByteArray::number(empresa, 'g', 15));
}

bool TDataModule_Library::CarregaLocalizador(const QString &path)
{
    // Sections are languages in file order (QSettings would sort them); the
    // captions come from the second one.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray raw = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(raw);
    // Latin-1 accepts any byte, so a file that is not valid UTF-8 still loads.
    if (utf8.hasError())
        text = QString::fromLatin1(raw);
    // Starts at -1 so the first header makes it 0 and the second 1; lines before a header are
    // skipped.
    int section = -1;
    QHash<QString, QString> captions;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            ++section;
            continue;
        }
        if (section != 1)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Only the first equals sign splits: "a=b=c" stores "b=c" under "a". A repeated key keeps
        // its last value.
        if (eq > 0)
            captions.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // Leaves captions from an earlier load untouched.
    if (section < 1)
        return false;
    captions_ = std::move(captions);
    localizerActive_ = true;
    return true;
}

QString TDataModule_Library::TextoLocalizado(const QString &key, const QString &fallback) const
{
    return captions_.value(key, fallback);
}

QFont TDataModule_Library::FonteGrade() const
{
    return QFont(QStringLiteral("Verdana"), 8);
}
