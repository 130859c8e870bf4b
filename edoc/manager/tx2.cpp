/*
 * Builds TX2 text from query rows and ready documents, and stores it with the notes. Builders
 * collect lines through incluirCamposTX2 and the block keyword pairs, textoTX2 joins them, and
 * textoLoteNFe wraps finished documents under a batch number. Composition checks raise ErroTX2,
 * while the two storing functions never throw and answer with a bool. LeCSRTEmpresa supplies the
 * trimmed CSRT that hashCSRT expects.
 */
#include "edoc/manager/tx2.h"

#include "frame/rotinas.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/array_literal.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"
#include "platform/net/base64.h"

#include <algorithm>

namespace orbek {

void incluirCamposTX2(std::vector<std::string>& Linhas, const db::DataSet& Consulta) {
    const int n = Consulta.FieldCount();
    if (n < 2) return;
    // The last column is left out even when it has a value: a row with A = " x ", B NULL and a
    // final key 7 appends only "A=x".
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

std::string hashCSRT(std::string_view CSRT, std::string_view ChaveAcesso) {
    if (ChaveAcesso.size() != 44 || !std::all_of(ChaveAcesso.begin(), ChaveAcesso.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ErroTX2("Atenção! A chave de acesso deve ter 44 dígitos para o cálculo do hashCSRT.");
    // The blank test trims a copy, but the hash below uses the CSRT exactly as passed, so stray
    // spaces would change the result.
    if (AparaTexto(std::string(CSRT)).empty()) throw ErroTX2("Atenção! O CSRT do responsável técnico não foi informado.");
    DigestSHA1 digest{};
    SHA1Texto(std::string(CSRT) + std::string(ChaveAcesso), digest);
    // The 20 raw digest bytes are encoded, not their hexadecimal text, which would give a longer
    // and different value.
    return net::encodeBase64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::optional<std::string> LeCSRTEmpresa(double CodigoEmpresa) {
    db::Query q;
    q.SQL().Add("select orbek_nfe.csrt_edoc(:EMPRESA::double precision) as csrt");
    q.ParamByName("EMPRESA").setAsFloat(CodigoEmpresa);
    q.Open();
    const db::Field& f = q.FieldByName("CSRT");
    if (f.isNull() || AparaTexto(f.asString()).empty()) return std::nullopt;
    return AparaTexto(f.asString());
}

std::string textoTX2(const std::vector<std::string>& Linhas) {
    std::string t;
    for (std::size_t i = 0; i < Linhas.size(); ++i) {
        // The separator goes between lines only, so the text has no trailing CR LF and an empty
        // list gives an empty text.
        if (i > 0) t += "\r\n";
        t += Linhas[i];
    }
    return t;
}

long long proximoNumeroLoteNFe() {
    db::Query q;
    // A sequence value is not given back on rollback, so batch numbers can have gaps but are not
    // handed out twice while the sequence runs on.
    q.SQL().Add("select nextval('orbek_nfe.sq_numero_lote') as lote");
    q.Open();
    return q.FieldByName("LOTE").asLargeInt();
}

std::string textoLoteNFe(long long NumeroLote, const std::vector<std::string>& Documentos, bool IgnorarModo) {
    // Number 12, one document D and IgnorarModo give "NumLote=12", "Formato=tx2", D and
    // "ignorarmodo=true", in that order.
    std::vector<std::string> linhas{"NumLote=" + std::to_string(NumeroLote), "Formato=tx2"};
    for (const std::string& d : Documentos) linhas.push_back(d);
    if (IgnorarModo) linhas.emplace_back("ignorarmodo=true");
    return textoTX2(linhas);
}

bool gravaArquivoTX2(double IdNotaFiscal, const std::string& Texto) noexcept {
    return gravaArquivosTX2({IdNotaFiscal}, {Texto});
}

bool gravaArquivosTX2(const std::vector<double>& IdsNotas, const std::vector<std::string>& Textos) noexcept {
    try {
        // The two lists are paired by position. With unequal lengths unnest would fill the shorter
        // one with NULL and could blank a stored text.
        if (IdsNotas.empty() || IdsNotas.size() != Textos.size()) return false;
        db::Database* banco = db::findDatabase(db::kDataBaseAlias);
        if (!banco) return false;
        bool gravado = false;
        db::EmTransacao(*banco, "orbek_arquivo_tx2", [&] {
            db::Query q;
            if (IdsNotas.size() == 1) {
                q.SQL().Add("update orbek_nfe.nota_fiscal set arquivo_tx2 = :ARQUIVO::text where id_nota_fiscal = :ID");
                q.ParamByName("ARQUIVO").setAsString(Textos.front());
                q.ParamByName("ID").setAsFloat(IdsNotas.front());
            } else {
                q.SQL().Add("update orbek_nfe.nota_fiscal nf set arquivo_tx2 = t.texto");
                q.SQL().Add("  from unnest(:IDS::double precision[], :TEXTOS::text[]) t(id, texto)");
                q.SQL().Add(" where nf.id_nota_fiscal = t.id");
                q.ParamByName("IDS").setAsString(db::LiteralArray(IdsNotas));
                q.ParamByName("TEXTOS").setAsString(db::LiteralArray(Textos));
            }
            q.ExecSQL();
            // Success means one updated row per id: 3 ids with 2 matching notes give false. That
            // mismatch raises nothing, so the rows that did match stay updated.
            gravado = q.RowsAffected() == static_cast<long long>(IdsNotas.size());
        });
        return gravado;
    } catch (...) {
        return false;
    }
}

} // namespace orbek
