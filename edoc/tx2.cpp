/*
 * Turns query rows into "alias=value" lines and joins such lines into CR LF text, for one document
 * or for an NF-e batch. Callers gather everything in one vector, putting a block's opening
 * keyword, its field lines and its closing keyword in that order, and make a single string at the
 * end. The database side draws batch numbers from a sequence and saves a finished text on its
 * note.
 */
#include "edoc/tx2.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

namespace orbek {

void incluirCamposTX2(std::vector<std::string>& Linhas, const db::DataSet& Consulta) {
    const int n = Consulta.FieldCount();
    if (n < 2) return;
    // The last column is dropped by position, not by name, so a query has to end with its key:
    // with columns A, B, ID the loop visits A and B.
    for (int i = 0; i < n - 1; ++i) {
        const db::Field& campo = Consulta.Fields(i);
        if (campo.isNull()) continue;
        Linhas.push_back(Consulta.columnName(campo) + "=" + AparaTexto(JuntaLinhas(campo.asString())));
    }
}

BlocoTX2 ParteTX2(std::string_view Grupo) {
    return {"INCLUIRPARTE=" + std::string(Grupo), "SALVARPARTE=" + std::string(Grupo)};
}

BlocoTX2 GrupoTX2(std::string_view Grupo) { return {"incluir" + std::string(Grupo), "salvar" + std::string(Grupo)}; }

std::string textoTX2(const std::vector<std::string>& Linhas) {
    std::string t;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        // The break goes between lines, so "A" and "B" give "A\r\nB" with none at the end, and an
        // empty list gives "".
        if (i > 0) t += "\r\n";
        t += Linhas[i];
    }
    return t;
}

long long proximoNumeroLoteNFe() {
    db::Query q;
    q.SQL().Add("select nextval('orbek_nfe.sq_numero_lote') as lote");
    q.Open();
    return q.FieldByName("LOTE").asLargeInt();
}

std::string textoLoteNFe(long long NumeroLote, const std::vector<std::string>& Documentos, bool IgnorarModo) {
    std::vector<std::string> linhas{"NumLote=" + std::to_string(NumeroLote), "Formato=tx2"};
    for (const std::string& d : Documentos) linhas.push_back(d);
    if (IgnorarModo) linhas.emplace_back("ignorarmodo=true");
    return textoTX2(linhas);
}

bool gravaArquivoTX2(double IdNotaFiscal, const std::string& Texto) noexcept {
    try {
        db::Database* banco = db::findDatabase(db::kDataBaseAlias);
        if (!banco) return false;
        bool gravado = false;
        db::EmTransacao(*banco, "orbek_arquivo_tx2", [&] {
            db::Query q;
            q.SQL().Add("update orbek_nfe.nota_fiscal set arquivo_tx2 = :ARQUIVO::text where id_nota_fiscal = :ID");
            q.ParamByName("ARQUIVO").setAsString(Texto);
            q.ParamByName("ID").setAsFloat(IdNotaFiscal);
            q.ExecSQL();
            // An id that matches no row raises nothing; the row count is what turns that case into
            // false.
            gravado = q.RowsAffected() > 0;
        });
        return gravado;
    } catch (...) {
        return false;
    }
}

} // namespace orbek
