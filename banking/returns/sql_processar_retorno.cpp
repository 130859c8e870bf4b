/*
 * Supplies the texts of the return screen's queries and sets up Q_Retorno as an in-memory row set.
 * Each text is built once, on first use, and handed out by reference. PreparaQ_Retorno installs
 * the first of them and a handler that shortens long texts at every post, so code filling rows
 * need not measure them.
 */
#include "banking/returns/sql_processar_retorno.h"

#include "platform/records/encoding.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace orbek {

const std::string& SqlRetorno() {
    static const std::string s =
        "select /*PRG# 3756*/ cast(null as double precision) id, cast(null as double precision) banco,\n"
        "       cast(null as double precision) conta_corrente, cast(null as double precision) valor_documento,\n"
        "       cast(null as double precision) valor_pagamento, cast(null as double precision) tipo_documento,\n"
        "       cast(null as double precision) forma_pagamento, cast(null as double precision) codigo_banco,\n"
        "       cast(null as double precision) id_titulo_pagar_modalidade,\n"
        "       cast(0 as double precision) processar, cast(0 as double precision) agendamento,\n"
        "       cast(null as timestamp(0)) data_vencimento, cast(null as timestamp(0)) data_pagamento,\n"
        "       cast(null as varchar(26)) situacao, cast(null as varchar(26)) cgc, cast(null as varchar(26)) fornecedor,\n"
        "       cast(null as varchar(26)) agencia, cast(null as varchar(26)) digito_agencia,\n"
        "       cast(null as varchar(26)) digito_conta_corrente, cast(null as varchar(26)) numero_pagamento,\n"
        "       cast(null as varchar(26)) ir1, cast(null as varchar(26)) ir2, cast(null as varchar(26)) ir3,\n"
        "       cast(null as varchar(26)) ir4, cast(null as varchar(26)) ir5, cast(null as varchar(26)) numero_titulo,\n"
        "       cast(null as varchar(51)) campo_total, cast(null as varchar(1)) tipo\n"
        "  from dual";
    return s;
}

// Has neither order nor limit: a modality with several payment items gives several rows, in no
// fixed order.
const std::string& SqlLocalizaPagamento() {
    static const std::string s =
        "select /*PRG# 3756*/ sequencial_item_pagamento\n"
        "  from orbek_fin.item_pagamento_eletronico\n"
        " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade";
    return s;
}

const std::string& SqlOcorrenciasRetorno() {
    // Joins five selects, one for each of :IR1 to :IR5, all sharing :CODIGO_BANCO. With union all,
    // a code present in both IR1 and IR2 is listed twice.
    static const std::string s = [] {
        std::string t;
        for (int i = 1; i <= 5; ++i) {
            if (i > 1) t += "union all\n";
            t += "select /*PRG# 3756*/ digito_bancario, descricao from orbek_fin.ocorrencia_retorno\n"
                 " where digito_bancario = :IR" + std::to_string(i) + " and codigo_banco = :CODIGO_BANCO\n";
        }
        return t;
    }();
    return s;
}

// Leaves the query closed; the caller opens it.
void PreparaQ_Retorno(db::Query& Q_Retorno, db::UpdateSQL& UPD_Retorno) {
    Q_Retorno.Close();
    Q_Retorno.SQL().setText(SqlRetorno());
    Q_Retorno.setCachedUpdates(true);
    // The rows stay in the screen: nothing is written back by the query itself.
    for (auto* linhas : {&UPD_Retorno.ModifySQL(), &UPD_Retorno.InsertSQL(), &UPD_Retorno.DeleteSQL()}) {
        linhas->Clear();
        linhas->Add("/* rows of the return file stay in memory */");
    }
    Q_Retorno.setUpdateObject(&UPD_Retorno);
    // The text fields with a width, found again only when the fields change (a reopening).
    struct Textos {
        std::uint64_t geracao = 0;
        std::vector<db::Field*> campos;
    };
    // The list sits behind a shared pointer so that it outlasts each call and copies of the
    // handler use the same one.
    Q_Retorno.BeforePost = [textos = std::make_shared<Textos>()](db::DataSet& ds) {
        // The list holds raw field pointers, so it must be rebuilt before use once the generation
        // has moved on.
        if (textos->geracao != ds.FieldsGeneration()) {
            textos->campos.clear();
            for (const auto& campo : ds.fieldList())
                if (campo->dataType() == db::FieldType::String && campo->size() > 0) textos->campos.push_back(campo.get());
            textos->geracao = ds.FieldsGeneration();
        }
        for (db::Field* campo : textos->campos) {
            db::Field& f = *campo;
            // A text of no more bytes than the width has no more characters either (read in place).
            std::string_view vista;
            // Width counts characters, and a UTF-8 character takes at least one byte: 26 bytes
            // always fit a width of 26, and most posts need no decoding.
            if (f.textView(vista) && vista.size() <= static_cast<std::size_t>(f.size())) continue;
            if (f.isNull()) continue;
            const std::string bytes = f.asString();
            if (bytes.size() <= static_cast<std::size_t>(f.size())) continue;
            // Cut by code point, so no multi-byte character is split. At width 26, 26 characters
            // with one "ã" take 27 bytes and stay whole; a 27th character is dropped.
            const std::u32string texto = utf8::decodifica(bytes);
            if (texto.size() > static_cast<std::size_t>(f.size()))
                f.setAsString(utf8::codifica(std::u32string_view(texto).substr(0, static_cast<std::size_t>(f.size()))));
        }
    };
}

} // namespace orbek
