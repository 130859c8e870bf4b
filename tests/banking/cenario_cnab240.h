#pragma once
// The rows of one generic CNAB 240 remittance as the host's queries give them (the paying account,
// the batch, the lot and one item), as one-row data sets: the scenario the record tests change
// column by column, and the round trip of the return readers composes files from.
#include "banking/remittance/cnab240_registros.h"

#include "platform/db/mem_table.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orbek::cenario240 {

using Colunas240 = std::vector<std::pair<std::string, db::Value>>;

inline db::DateTime diaRegistros(int a, int m, int d) { return db::DateTime::fromDate(a, m, d); }

inline std::unique_ptr<db::MemTable> umaLinha240(const Colunas240& colunas)
{
    auto t = std::make_unique<db::MemTable>();
    std::vector<db::Value> valores;
    for (const auto& [nome, v] : colunas) {
        db::FieldType tipo = db::FieldType::String;
        switch (v.kind()) {
        case db::Value::Kind::Int: tipo = db::FieldType::LargeInt; break;
        case db::Value::Kind::Float: tipo = db::FieldType::Float; break;
        case db::Value::Kind::DateTime: tipo = db::FieldType::DateTime; break;
        default: break;
        }
        t->addField(nome, tipo);
        valores.push_back(v);
    }
    t->CreateDataSet();
    t->AppendRecord(valores);
    return t;
}

inline void muda240(Colunas240& c, const std::string& nome, db::Value v)
{
    for (auto& [n, x] : c)
        if (n == nome) {
            x = std::move(v);
            return;
        }
    c.emplace_back(nome, std::move(v));
}

inline void muda240(Colunas240& c, const Colunas240& mudancas)
{
    for (const auto& [n, v] : mudancas)
        muda240(c, n, v);
}

// The rows of one file as the host's queries give them.
struct Cenario240 {
    Colunas240 parametro{
        {"codigo_banco", "341"},
        {"BANCO", "Banco Itaú"},
        {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "089"},
        {"DENSIDADE_GRAVACAO_PAGFOR", "01600"},
        {"tipo_inscricao_empresa", "2"},
        {"cnpj_empresa", "12.345.678/0001-90"},
        {"codigo_convenio_pagamento", "ABC123456789"},
        {"codigo_agencia", "1234"},
        {"digito_agencia", "5"},
        {"numero_conta", "67890"},
        {"digito_conta", "x"},
        {"razao_social_empresa", "Frigorífico São João Ltda"},
        {"endereco", "Rua das Flores, 100"},
        {"cidade", "São Paulo"},
        {"cep", "01234"},
        {"complemento_cep", "567"},
        {"uf", "sp"},
    };
    Colunas240 pagamento{
        {"data_pagamento", diaRegistros(2026, 3, 16)},
        {"numero_pagamento", 42.0},
        {"REMESSA_PIX", 0.0},
        {"codigo_banco", "237"},
    };
    Colunas240 lote{
        {"numero_lote", 1.0},
        {"finalidade_doc", "20"},
        {"modalidade_pagamento", "01"},
        {"qtde_lotes", 2.0},
    };
    Colunas240 arquivo{
        {"TIPO", "D"},
        {"SEQUENCIAL_ITEM_PAGAMENTO", 123.0},
        {"NUMERO_TITULO", "NF 4711"},
        {"CODIGO_COMPENSACAO", "018"},
        {"CODIGO_BANCO_FORNECEDOR", "1"},
        {"CODIGO_AGENCIA_FORNECEDOR", "4321"},
        {"DIGITO_AGENCIA_FORNECEDOR", "0"},
        {"CONTA_CORRENTE", "98765"},
        {"DIGITO_CONTA_CORRENTE", " 1x "},
        {"RAZAO_SOCIAL_FAVORECIDO", "Agropecuária Ícaro"},
        {"TIPO_PESSOA_FAVORECIDO", "J"},
        {"CNPJ_FAVORECIDO", "98.765.432/0001-10"},
        {"COMP_TIPO_SERVICO", "01"},
        {"FINALIDADE_DOC", "00005"},
        {"TIPO_CONTA_TITULO_PAGAR", "01"},
        {"ENDERECO_FORNECEDOR", "Estrada Velha, km 3"},
        {"BAIRRO_FORNECEDOR", "Zona Rural"},
        {"CIDADE_FORNECEDOR", "Uberlândia"},
        {"CEP_FORNECEDOR", "01234-567"},
        {"UF_FORNECEDOR", "mg"},
        {"DATA_VENCIMENTO_SEM_FORMATO", diaRegistros(2026, 3, 20)},
        {"DATA_VENCIMENTO_ORIGINAL", diaRegistros(2026, 3, 20)},
        {"VALOR_BRUTO", 992.5},
        {"DESPESAS", 0.0},
        {"TAXA_BOLETO", 0.0},
        {"VALOR_MORA", 0.0},
        {"MULTA", 0.0},
        {"ABATIMENTO", 0.0},
        {"DATA_DESCONTO1", nullptr},
        {"TIPO_DESCONTO", "V"},
        {"DESCONTO", 0.0},
        {"DESCONTO_DIARIO", 0.0},
        {"VALOR_OUTRAS_ENTIDADES", 0.0},
        {"VALOR_DOCUMENTO", 0.0},
        {"DIGITO_CODIGO_BARRA", nullptr},
        {"FATOR_VENCIMENTO", nullptr},
        {"CAMPO_LIVRE", "1234567890123456789012345"},
        {"CODIGO_INDICE", 9.0},
        {"TIPO_PESSOA_PAGADOR", "J"},
        {"CNPJ_CPF_PAGADOR", "12.345.678/0001-90"},
        {"RAZAO_SOCIAL_PAGADOR", "Frigorífico São João"},
        {"TIPO_PESSOA_SACADOR", "F"},
        {"CNPJ_CPF_SACADOR", "123.456.789-01"},
        {"RAZAO_SOCIAL_SACADOR", "José da Conceição"},
        {"NOME_CONTRIBUINTE", "Frigorífico São João"},
        {"CODIGO_RECEITA_TRIBUTO", "5952"},
        {"TIPO_CONTRIBUINTE", "01"},
        {"ID_CONTRIBUINTE", "12.345.678/0001-90"},
        {"EXERCICIO", "28022026"},
        {"NUMERO_REFERENCIA_TRIBUTO", "REF77"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", 10000.0},
        {"CODIGO_BARRA_BOLETO", "85890000010-5 00000001234"},
        {"DATA_VENCIMENTO_BOLETO", diaRegistros(2026, 3, 20)},
        {"DATA_PAGAMENTO_BOLETO", diaRegistros(2026, 3, 16)},
        {"NOSSO_NUMERO", "Nº 77"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "123456789"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "12"},
    };
    db::DateTime agora = db::DateTime::fromParts(2026, 3, 15, 14, 5, 9);
    std::int64_t sequencia = 1;
};

// The data sets of a scenario, open on their one row.
struct Montado240 {
    explicit Montado240(const Cenario240& c)
        : par(umaLinha240(c.parametro)), pag(umaLinha240(c.pagamento)), lot(umaLinha240(c.lote)), arq(umaLinha240(c.arquivo)),
          remessa{*pag, *par, c.agora},
          item{*arq, c.sequencia, cnab240::ValoresItemDaLinha(*arq, pag->FieldByName("data_pagamento").asDateTime())}
    {
    }
    std::unique_ptr<db::MemTable> par, pag, lot, arq;
    cnab240::Remessa remessa;
    cnab240::Item item;
};


} // namespace orbek::cenario240
