/*
 * Reads and replaces one report template kept in a database row that is found by name. Both
 * functions first check the table and column names, because those are joined into the SQL text,
 * while the template's name and bytes travel as parameters. Both then need exactly one matching
 * row and hand other counts to one shared error function.
 */
#include "platform/report/template_store.h"

#include "platform/db/database.h"
#include "platform/db/identificador.h"
#include "platform/db/transacao.h"
#include "platform/report/report_error.h"
#include "platform/report/template.h"

#include <libpq-fe.h>

namespace orbek::report {
namespace {

void checkColumns(const TemplateColumns& c) {
    if (!db::IdentificadorSql(c.table, true) || !db::IdentificadorSql(c.nameColumn) || !db::IdentificadorSql(c.templateColumn))
        throw ReportError(QStringLiteral("Tabela ou coluna de modelos de relatório inválida: \"%1\" (\"%2\", \"%3\").")
                              .arg(QString::fromStdString(c.table), QString::fromStdString(c.nameColumn),
                                   QString::fromStdString(c.templateColumn)));
}

[[noreturn]] void notOne(const TemplateColumns& c, const QString& name, int rows) {
    if (rows == 0)
        throw ReportError(QStringLiteral("Não há modelo de relatório \"%1\" em %2.")
                              .arg(name, QString::fromStdString(c.table)));
    throw ReportError(QStringLiteral("Há %1 modelos de relatório com a descrição \"%2\" em %3; deixe só um.")
                          .arg(rows)
                          .arg(name, QString::fromStdString(c.table)));
}

} // namespace

QByteArray readStoredTemplate(db::Database& db, const TemplateColumns& c, const QString& name) {
    checkColumns(c);
    // Hex keeps a zero byte from cutting the C string short: the bytes 41 00 arrive as "4100".
    const db::Result r = db.execute("SELECT encode(" + c.templateColumn + ", 'hex') FROM " + c.table + " WHERE " +
                                        c.nameColumn + " = $1",
                                    {db::Value(name.toStdString())});
    const int rows = PQntuples(r.get());
    if (rows != 1) notOne(c, name, rows);
    // PQgetvalue gives an empty string for SQL NULL, so null and empty columns both lead to the
    // blank template.
    const QByteArray bytes = QByteArray::fromHex(QByteArray(PQgetvalue(r.get(), 0, 0)));
    return bytes.isEmpty() ? blankTemplate(name) : bytes;
}

void writeStoredTemplate(db::Database& db, const TemplateColumns& c, const QString& name, const QByteArray& text) {
    checkColumns(c);
    checkTemplate(text);
    db::EmTransacao(db, "grava_modelo_relatorio", [&] {
        const db::Bytes bytes(text.begin(), text.end());
        const long long rows = db.executeCount("UPDATE " + c.table + " SET " + c.templateColumn + " = $1 WHERE " +
                                                   c.nameColumn + " = $2",
                                               {db::Value(bytes), db::Value(name.toStdString())});
        // The count is known only after the update has run; with two rows of that name both are
        // already changed, so the throw has to leave from inside the transaction.
        if (rows != 1) notOne(c, name, static_cast<int>(rows));
    });
}

} // namespace orbek::report
