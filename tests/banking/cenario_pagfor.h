#pragma once
// The rows of one Bradesco PAGFOR file as the host's queries give them (the batch, the paying
// account, the items), as data sets: the scenario the record tests change column by column and the
// benchmark repeats.
#include "tests/banking/cenario_cnab240.h"

#include <memory>
#include <vector>

namespace orbek::cenariopagfor {

using cenario240::Colunas240;
using cenario240::diaRegistros;

// The rows of one file: the batch paid on 16/03/2026, the paying account, and one title of
// modality 01 to a Bradesco account of a legal-person supplier.
struct CenarioPagfor {
    Colunas240 pagamento{
        {"NUMERO_PAGAMENTO", 42.0},
        {"DATA_PAGAMENTO", diaRegistros(2026, 3, 16)},
        {"DATA_PAGAMENTO_ARQUIVO", "20260316"},
    };
    Colunas240 parametro{
        {"IDENTIFICACAO_EMPRESA", "12345678"},
        {"CNPJ_EMPRESA", "12.345.678/0001-90"},
        {"RAZAO_SOCIAL_EMPRESA", "Frigorífico São João Ltda"},
        {"CONTA_COMPLEMENTAR", "77"},
    };
    Colunas240 titulo{
        {"TIPO", "D"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 123.0}, {"NUMERO_TITULO", "123-4/5"},
        {"RAZAO_SOCIAL_FAVORECIDO", nullptr}, {"TIPO_PESSOA", "J"}, {"TIPO_PESSOA_FAVORECIDO", nullptr},
        {"CGC_FORNECEDOR", "11.444.777/0001-61"}, {"CNPJ_FAVORECIDO", nullptr},
        {"CPF_FORNECEDOR", "114447770001061"}, {"CPF_FAVORECIDO", "114447770001061"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Agropecuária Ícaro Ltda"}, {"ENDERECO_FORNECEDOR", "Rodovia BR-070, km 40"},
        {"CEP_FORNECEDOR", "78600-000"}, {"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BANCO_FORNECEDOR", 237.0},
        {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"DIGITO_AGENCIA_FORNECEDOR", "5"}, {"CONTA_CORRENTE", "0045678"},
        {"DIGITO_CONTA_CORRENTE", "9"}, {"CODIGO_RASTREAMENTO", nullptr}, {"CARTEIRA", nullptr},
        {"NOSSO_NUMERO", nullptr}, {"DATA_VENCIMENTO", "20260320"}, {"DATA_EMISSAO", "20260301"},
        {"DATA_DESCONTO", nullptr}, {"FATOR_VENCIMENTO", nullptr}, {"VALOR_DOCUMENTO", 0.0},
        {"VALOR_BRUTO", 100.10}, {"TIPO_DOCUMENTO", "01"}, {"HORA_CONSULTA_SALDO", nullptr},
        {"INSTRUCAO", nullptr}, {"CAMPO_LIVRE", nullptr}, {"FINALIDADE_DOC", "01"},
        {"TIPO_CONTA_TITULO_PAGAR", "CC"}, {"DIGITO_CODIGO_BARRA", nullptr}, {"CODIGO_INDICE", 9.0},
        {"MOEDA", nullptr}, {"RECONHECIMENTO_DIVIDA", nullptr}, {"CODIGO_MOTIVO_ALEGACAO", nullptr},
        {"ORIGEM", "M"}, {"TIPO_CONTA", "1"}, {"DESPESAS", 0.0}, {"DIAS_ATRASO", 0.0}, {"MULTA", 0.0},
        {"VALOR_MORA", 0.0}, {"MORA_DIARIA", 0.0}, {"ABATIMENTO", 0.0}, {"TIPO_DESCONTO", "V"},
        {"DESCONTO", 0.0}, {"DATA_DESCONTO1", db::Value(db::DateTime(0))}, {"DESCONTO_DIARIO", 0.0},
        {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2026, 3, 20)},
    };
    db::DateTime agora = db::DateTime::fromParts(2026, 3, 15, 14, 5, 9);
};

// A data set of several rows of the same columns; a column's type is that of its first non-null value.
inline std::unique_ptr<db::MemTable> tabelaPagfor(const std::vector<Colunas240>& linhas) {
    auto t = std::make_unique<db::MemTable>();
    for (std::size_t i = 0; i < linhas.front().size(); ++i) {
        db::FieldType tipo = db::FieldType::String;
        for (const Colunas240& l : linhas) {
            const db::Value& v = l[i].second;
            if (v.isNull()) continue;
            if (v.kind() == db::Value::Kind::Float) tipo = db::FieldType::Float;
            if (v.kind() == db::Value::Kind::DateTime) tipo = db::FieldType::DateTime;
            break;
        }
        t->addField(linhas.front()[i].first, tipo);
    }
    t->CreateDataSet();
    for (const Colunas240& l : linhas) {
        std::vector<db::Value> valores;
        for (const auto& [nome, v] : l) valores.push_back(v);
        t->AppendRecord(valores);
    }
    t->First();
    return t;
}

} // namespace orbek::cenariopagfor
