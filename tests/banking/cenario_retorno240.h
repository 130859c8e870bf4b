#pragma once
// What the tests of the CNAB 240 return readers share: a 240-character line laid out by 1-based
// positions, the items they match, and the reading of written lines into the return screen's
// double (tests/banking/fixture_retorno_bancos.h).
#include "tests/banking/fixture_retorno_bancos.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orbek::test {

// A 240-character line of blanks with values laid at 1-based positions.
class Linha240 : public LinhaRetornoBanco {
public:
    Linha240() : LinhaRetornoBanco(240) {}
    Linha240& poe(int inicio, const std::string& valor) {
        LinhaRetornoBanco::poe(inicio, valor);
        return *this;
    }
};

// Reads written lines into the return screen's double on a plain login, and checks the rows.
class LeituraRetornoTest : public TelaRetornoTest {
protected:
    using Leitor = std::function<void(TF_Processar_Retorno&)>;

    static void conectaRetorno() { TelaRetornoTest::SetUpTestSuite(); }

    // Writes the lines (CR LF, or LF alone) and reads them into the screen.
    void leCom(const Leitor& leitor, const std::vector<std::string>& linhas, const char* fim = "\r\n") {
        escreve(linhas, fim);
        leitor(*tela);
    }

    // One row with these columns (column -> text, "" = null), the first read, or no row at all
    // when none is given.
    void confereLinhaUnica(const std::map<std::string, std::string>& esperado) {
        confere(esperado);
        if (esperado.empty()) return;
        EXPECT_EQ(tela->Q_Retorno().FieldByName("ID").asString(), "1");
    }

    // With the table renamed for the while, the lookup's database error stops the reading.
    void esperaErroDaConsulta(const std::string& tabela, const std::function<void()>& leitura) {
        TelaRetornoTest::esperaErroDaConsulta("alter table orbek_fin." + tabela + " rename to " + tabela + "_x",
                                              "alter table orbek_fin." + tabela + "_x rename to " + tabela, tabela,
                                              leitura);
    }
};

// Six payable titles (numbers titulo + 1 to + 6), their modalities (modalidade + 1 ...) and the
// items (item + 1 ...) of batch lote; item + 5 already returned; the transfers of the batch.
inline void preparaItensRetorno(int titulo, int modalidade, int item, int lote, const std::string& transferencias) {
    const std::string t = std::to_string(titulo), m = std::to_string(modalidade), i = std::to_string(item),
                      l = std::to_string(lote);
    adminRetornoBancos(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor)
select )" + t + R"( + g, 1, 3001, 'RET' || ()" + t + R"( + g), 'M', date '2026-03-20', date '2026-03-20', 100
  from generate_series(1, 6) g;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
                                               codigo_banco_fornecedor, valor)
select )" + m + " + g, " + t + R"( + g, '01', 237, 100 from generate_series(1, 6) g;
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento, situacao)
values ()" + l + ", " + l + R"(, 1, 7104, date '2026-03-16', 'E');
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,
                                                 id_titulo_pagar_modalidade, retorno)
select )" + i + " + g, " + l + ", " + t + " + g, " + m + R"( + g, case when g = 5 then 'O' end from generate_series(1, 6) g;
insert into orbek_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                    sequencial_conta_destino, valor, documento)
select k, )" + l + R"(, 7201, 500, 'TRF ' || k from unnest(array[)" + transferencias + "]) k;");
}

// The items of the bank readers' tests: 783101 to 783106 of titles 783101 to 783106, modalities
// the same numbers; 783105 already returned; transfer 783101, whose key is also an item's;
// transfer 783107.
class RetornoBancoTest : public LeituraRetornoTest {
protected:
    static void SetUpTestSuite() {
        static bool preparado = false;
        if (!preparado) {
            preparado = true;
            preparaItensRetorno(783100, 783100, 783100, 78301, "783101, 783107");
        }
        conectaRetorno();
    }
};

// A file of its header, one lot header, the details, the lot's trailer and the file's trailer.
inline std::vector<std::string> arquivoRetorno240(const std::string& cabecalho, const std::string& lote,
                                                  const std::vector<std::string>& detalhes) {
    std::vector<std::string> a{cabecalho, lote};
    a.insert(a.end(), detalhes.begin(), detalhes.end());
    const std::string banco = cabecalho.substr(0, 3);
    a.push_back(Linha240().poe(1, banco).poe(8, "5"));
    a.push_back(Linha240().poe(1, banco).poe(8, "9"));
    return a;
}

} // namespace orbek::test
