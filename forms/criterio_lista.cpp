/*
 * Turns what the user picks or types in a title list's criterion into section names, values and
 * operators for the statement. A value is read by LeNumeroCriterio or LeDataCriterio, or gets its
 * wildcards from CuringaCriterio, while AplicaOperadorSecao rewrites the operator in the lines of
 * one section. The functions share no state; OperadorLike and CuringaCriterio must know the same
 * three text operators that OperadoresCriterio offers.
 */
#include "forms/criterio_lista.h"

#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace orbek {

std::vector<std::string> SecoesSituacao(bool Aberto, bool Liquidado, bool Vencido) {
    // Each branch tests all three flags, so at most one matches and their order does not matter.
    // Open with overdue needs just the open section, because the due date then no longer narrows
    // the result.
    if (Aberto && !Liquidado && !Vencido) return {"CRITERIO-A", "CRITERIO-B"};
    if (Aberto && Liquidado && !Vencido) return {"CRITERIO-F"};
    if (Aberto && !Liquidado && Vencido) return {"CRITERIO-A"};
    if (!Aberto && Liquidado && !Vencido) return {"CRITERIO-D"};
    if (!Aberto && Liquidado && Vencido) return {"CRITERIO-C"};
    if (!Aberto && !Liquidado && Vencido) return {"CRITERIO-A", "CRITERIO-C"};
    return {};
}

std::vector<std::string> OperadoresCriterio(bool Texto) {
    std::vector<std::string> ops;
    if (Texto) ops = {"Contendo", "Iniciado", "Finalizado"};
    for (const char* o : {"=", "<", "<=", ">", ">=", "<>"}) ops.emplace_back(o);
    return ops;
}

std::string SecaoCriterio(int Item) {
    const std::string n = std::to_string(Item);
    return "CRITERIO-" + std::string(n.size() < 2 ? "0" : "") + n;
}

bool OperadorLike(const std::string& Operador) {
    return Operador == "Contendo" || Operador == "Iniciado" || Operador == "Finalizado";
}

std::optional<double> LeNumeroCriterio(const std::string& Texto) {
    // The points go first, then the comma becomes a point; in the other order the decimal
    // separator would be removed too. "1.234,50" becomes "1234,50" and then "1234.50", while "1.5"
    // reads as 15.
    const QString n = QString::fromStdString(Texto).trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = n.toDouble(&ok);
    // Qt also reads "nan" and "inf": no amount or code a user types, so refused like any word.
    if (!ok || n.isEmpty() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<db::DateTime> LeDataCriterio(const std::string& Texto) {
    const std::string t = QString::fromStdString(Texto).trimmed().toStdString();
    // A slash is required before the parser is asked, so "01-02-2024" gives empty here.
    if (t.find('/') == std::string::npos) return std::nullopt;
    return db::DateTime::parse(t);
}

std::string CuringaCriterio(const std::string& Operador, const std::string& Valor) {
    if (Operador == "Contendo") return "%" + Valor + "%";
    if (Operador == "Iniciado") return Valor + "%";
    if (Operador == "Finalizado") return "%" + Valor;
    return Valor;
}

void AplicaOperadorSecao(db::Query& Query, const std::string& Secao, const std::string& Operador,
                         const std::vector<std::string>& Permitidos, const std::string& Marcador) {
    // The check comes before any edit, because the operator is written into the statement as text
    // and cannot be bound as a parameter.
    if (std::find(Permitidos.begin(), Permitidos.end(), Operador) == Permitidos.end())
        throw Refusal("Operador inválido para o campo: " + Operador);
    const std::string novo = OperadorLike(Operador) ? "LIKE" : Operador;
    db::Lines& sql = Query.SQL();
    sql.BeginUpdate();
    for (int i = 0; i < sql.Count(); ++i)
        if (sql[i].find(Secao) != std::string::npos) {
            std::string linha = sql[i];
            // Deleting and inserting at the same index keeps the line count and the position of
            // the lines still to visit.
            sql.Delete(i);
            sql.Insert(i, SubstituiTexto(linha, Marcador, novo));
        }
    sql.EndUpdate();
}

} // namespace orbek
