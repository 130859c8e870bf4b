/*
 * Computes and checks the values of a freight bill and its notes, keeping no state between calls.
 * Helpers with nothing to compute or find return an empty optional; broken rules throw,
 * RecusaFrete naming a field or Refusal with a message only. ChecaPropostaCfopFrete is the gate to
 * pass before CfopFrete, the one function here that reads the database.
 */
#include "invoicing/freight/frete_ctrc_detalhe_regras.h"

#include "frame/rotinas.h"
#include "invoicing/freight/frete_ctrc_regras.h"

#include <QString>

namespace orbek {

std::optional<double> ValorFretePorPeso(double PesoKg, double ValorTonelada) {
    // The negated comparisons also turn away NaN, which a plain <= 0 would let through.
    if (!(PesoKg > 0) || !(ValorTonelada > 0)) return std::nullopt;
    // The double rounding shows in the cents: 374.6 kg at 1.00 per tonne is 0.3746, then 0.375,
    // then 0.38, where one rounding to 2 decimals gives 0.37.
    return Arredonda(Arredonda(PesoKg / 1000 * ValorTonelada, 3), 2);
}

TotaisFreteCTRC TotaisFrete(double SecCat, double Subtotal, double Despesas, double Pedagio, double Outros, double Icms,
                            bool IcmsPagoTomador) {
    TotaisFreteCTRC t;
    t.Base = SecCat + Subtotal + Despesas + Pedagio + Outros;
    // With a base of 1060.00 and ICMS of 127.20, the total is 1187.20 if the taker pays, else
    // 1060.00.
    t.Total = t.Base + (IcmsPagoTomador ? Icms : 0);
    return t;
}

std::optional<double> IcmsFrete(std::optional<double> Base, std::optional<double> Aliquota) {
    if (!Base || !Aliquota || *Base == 0 || *Aliquota == 0) return std::nullopt;
    return *Base * (*Aliquota / 100);
}

void ChecaPropostaCfopFrete(const std::string& UfRemetente, const std::string& UfDestinatario,
                            std::optional<double> QuemPaga) {
    auto falta = [](const std::string& Uf) { return Uf.empty() || Uf == "-"; };
    if (falta(UfRemetente))
        throw RecusaFrete("U.F. do Remetente inexistente ou não Informado!", "ID_ENTIDADE_REMETENTE", kAbaCTRC);
    if (falta(UfDestinatario))
        throw RecusaFrete("U.F. do Destinatário inexistente ou não Informado!", "UF_DESTINATARIO", kAbaCTRC);
    // 0 is a valid payer, so an unanswered field must arrive as an empty optional, not as 0.
    if (!QuemPaga || *QuemPaga < 0 || *QuemPaga > 3)
        throw RecusaFrete("Tipo de Frete(Pago/A Pagar) não Informado!", "QUEMPAGA", kAbaCTRC);
}

std::optional<double> CfopFrete(db::Database& Banco, const std::string& UfRemetente, const std::string& UfDestinatario) {
    db::Query q(Banco);
    // CfopFrete reads the code by position, so it must stay the first column. The left joins keep
    // a row whose state is not in the estado table, and the order makes the lowest id win among
    // duplicates.
    q.SQL().setText("select n.codigo_natureza_operacao, eo.codigo_regiao_uf as regiao_origem,"
                    " ed.codigo_regiao_uf as regiao_destino from orbek_ven.natureza_operacao_frete n"
                    " left join orbek_mat.estado eo on eo.uf = n.uf_origem"
                    " left join orbek_mat.estado ed on ed.uf = n.uf_destino"
                    " where n.uf_origem = :origem and n.uf_destino = :destino order by n.id_natureza_operacao_frete");
    q.ParamByName("origem").setAsString(UfRemetente);
    q.ParamByName("destino").setAsString(UfDestinatario);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).asFloat();
}

std::string ComObservacaoPadrao(const std::string& Memo, const std::string& Padrao) {
    // The memo holds at most 200 characters: counted as the user sees them, not as bytes.
    const auto caracteres = QString::fromStdString(Memo).size();
    // A memo of 92 characters still passes; 93 is refused.
    if (caracteres > 92) throw Refusal("Não há espaço suficiente para colar a Observação padrão!!!", Refusal::Kind::Information);
    return Memo.empty() ? Padrao : Memo + "\n" + Padrao;
}

std::string CondicaoEspecialTransporte(const std::string& TipoConservacao) {
    // The match is exact, case included, and both texts end in a blank.
    if (TipoConservacao == "CONGELADO") return "MANTER CONGELADO DE -25C A -15C ";
    if (TipoConservacao == "RESFRIADO") return "MANTER RESFRIADO DE 0C A 5C ";
    return {};
}

std::string DescricaoModeloNotaFrete(const std::string& Modelo) { return Modelo == "55" ? "NFe" : "NF Modelo 1A"; }

void ChecaModeloNotaFrete(const std::optional<std::string>& ModeloGravado, const std::string& Modelo) {
    // The raw codes are compared, not their descriptions: two different codes other than 55 refuse
    // each other though both read "NF Modelo 1A".
    if (!ModeloGravado || *ModeloGravado == Modelo) return;
    throw Refusal("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a espécie " +
                      DescricaoModeloNotaFrete(*ModeloGravado) + "!\rSomente é possível inserir notas com a mesma espécie.",
                  Refusal::Kind::Error);
}

} // namespace orbek
