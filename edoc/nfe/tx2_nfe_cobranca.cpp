// The invoice and its duplicates (the Y groups of the NF-e text).
#include "edoc/nfe/tx2_nfe.h"

#include "edoc/manager/tx2.h"

namespace orbek {

std::string numeroDuplicata(int Linha) {
    if (Linha < 1 || Linha > 999) throw ErroTX2("Atenção! A nota tem mais de 999 duplicatas.");
    std::string n = std::to_string(Linha);
    return std::string(3 - n.size(), '0') + n;
}

namespace {

void montaFaturaNFe(db::Lines& SQL) {
    SQL.Add("select trim(to_char(max(f.numero_fatura), 'FM999999999999999')) as \"nFat_Y03\",");
    SQL.Add("       to_char(round(max(f.valor_original)::numeric, 2), 'FM9999999999990.00') as \"vOrig_Y04\",");
    SQL.Add("       to_char(round(coalesce(max(f.valor_desconto), 0)::numeric, 2), 'FM9999999999990.00') as \"vDesc_Y05\",");
    SQL.Add("       to_char(round(max(f.valor_liquido)::numeric, 2), 'FM9999999999990.00') as \"vLiq_Y06\",");
    SQL.Add("       f.id_nota_fiscal as \"_nota\"");
    SQL.Add("  from orbek_nfe.vw_fatura2 f");
    SQL.Add(" where f.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and f.valor_duplicata > 0");
    SQL.Add(" group by f.id_nota_fiscal order by f.id_nota_fiscal");
}

void montaDuplicatasNFe(db::Lines& SQL) {
    SQL.Add("select to_char(f.data_vencimento, 'YYYY-MM-DD') as \"dVenc_Y09\",");
    SQL.Add("       to_char(round(f.valor_duplicata::numeric, 2), 'FM9999999999990.00') as \"vDup_Y10\",");
    SQL.Add("       f.id_nota_fiscal as \"_nota\", f.sequencial_titulo_receber");
    SQL.Add("  from orbek_nfe.vw_fatura2 f");
    SQL.Add(" where f.id_nota_fiscal = " + std::string(kSqlNotasDoLote) + " and f.valor_duplicata > 0");
    SQL.Add(" order by f.id_nota_fiscal, f.numero_duplicata, f.data_vencimento, f.valor_duplicata, f.sequencial_titulo_receber");
}

} // namespace

const ConsultaGrupoNFe kConsultaFaturaNFe{"Q_TagsNFeFatura", &montaFaturaNFe};
const ConsultaGrupoNFe kConsultaDuplicatasNFe{"Q_TagsNFeDuplicatas", &montaDuplicatasNFe};

void gerarCobrancaNFe(std::vector<std::string>& Linhas, double IdNotaFiscal) {
    LoteGruposNFe lote;
    gerarCobrancaNFe(Linhas, IdNotaFiscal, lote);
}

void gerarCobrancaNFe(std::vector<std::string>& Linhas, double IdNotaFiscal, LoteGruposNFe& Lote) {
    const LinhasNotaNFe fatura = Lote.linhas(kConsultaFaturaNFe, IdNotaFiscal);
    if (fatura.vazia()) return;
    std::vector<std::string> linhas{kTX2Cobranca.abre};
    incluirCamposConferidos(linhas, fatura.consulta());
    linhas.push_back(kTX2Cobranca.fecha);

    int linha = 0;
    for (LinhasNotaNFe d = Lote.linhas(kConsultaDuplicatasNFe, IdNotaFiscal); d.dentro(); d.consulta().Next()) {
        linhas.push_back(kTX2Cobranca.abre);
        incluirCampoConferido(linhas, "nDup_Y08", numeroDuplicata(++linha));
        incluirCamposConferidos(linhas, d.consulta());
        linhas.push_back(kTX2Cobranca.fecha);
    }
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

} // namespace orbek
