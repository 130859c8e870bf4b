#pragma once
// A stand-in source of an NF-e's document and item fields for the tests and the benchmark: the
// access key, the note number and each item's number, read in one statement each on "Data_Base".
#include "edoc/nfe/tx2_nfe.h"
#include "platform/db/db.h"

#include <string>
#include <vector>

namespace orbek::test {

class FonteCamposNFeTeste : public FonteCamposNFe {
public:
    std::string chave = "35261212345678000195550010000043211123456789";
    int serie = 1;
    bool pessoaFisica = false;

    CamposDocumentoNFe documento(double Id) override {
        db::Query q;
        q.SQL().Add("select trim(to_char(numero_documento, 'FM999999999')) as numero, tipo_documento from orbek_nfe.nota_fiscal");
        q.SQL().Add(" where id_nota_fiscal = :ID::double precision");
        q.ParamByName("ID").setAsFloat(Id);
        q.Open();
        CamposDocumentoNFe d;
        d.ID_A03 = "NFe" + chave;
        d.tpNF = q.FieldByName("TIPO_DOCUMENTO").asString() == "E" ? 0 : 1;
        d.serie = serie;
        d.emitentePessoaFisica = pessoaFisica;
        d.linhas = {"versao_A02=4.00", "ID_A03=" + d.ID_A03, "nNF_B08=" + q.FieldByName("NUMERO").asString()};
        return d;
    }
    std::vector<CamposItemNFe> itens(double Id) override {
        db::Query q;
        q.SQL().Add("select id_item_nota, numero_item from orbek_nfe.item_nota where id_nota_fiscal = :ID::double precision");
        q.SQL().Add(" order by numero_item");
        q.ParamByName("ID").setAsFloat(Id);
        q.Open();
        std::vector<CamposItemNFe> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back({q.FieldByName("ID_ITEM_NOTA").asFloat(), {"nItem_H02=" + q.FieldByName("NUMERO_ITEM").asString()}});
        return r;
    }
};

} // namespace orbek::test
