// Captions of columns a screen gives no title: database names spelt as the plant writes the words,
// names written by hand kept.
#include "frame/titulo_coluna.h"

#include <gtest/gtest.h>

using namespace orbek;

TEST(TituloColuna, DatabaseNamesAreSpeltAsWords) {
    const std::pair<const char*, const char*> casos[] = {
        {"NUMERO_TITULO", "Número Título"},
        {"CGC_FORNECEDOR", "CNPJ Fornecedor"},
        {"DATA_DE_EMISSAO", "Data de Emissão"},
        {"DESCRICAO", "Descrição"},
        {"id_ordem_compra_gado", "Id Ordem Compra Gado"},
        {"Numero_Titulo", "Número Título"},
        {"Propriedade Rural", "Propriedade Rural"},
        {"Descrição do Item", "Descrição do Item"},
        {"Nome", "Nome"},
        {"DE_ATE", "De Ate"},
        {"", ""},
    };
    for (const auto& [nome, titulo] : casos) EXPECT_EQ(TituloColuna(QString::fromUtf8(nome)), QString::fromUtf8(titulo)) << nome;
}
