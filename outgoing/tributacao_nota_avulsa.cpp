/*
 * Supports the tax rows typed by hand on a stand-alone note: which inputs a row type allows, how
 * its tax is computed and whether the row may be accepted. EstadoLinha and ImpostoLinha are pure
 * calculations, while ChecaLinhaTributacao queries the database, refuses by throwing
 * RecusaItemNota with the column at fault, and fills the row's descriptive columns as its checks
 * pass.
 */
#include "outgoing/tributacao_nota_avulsa.h"

#include "frame/u_orbek.h"
#include "outgoing/campos_nota.h"
#include "outgoing/item_nota_avulsa_regras.h"
#include "platform/db/errors.h"

#include <cmath>
#include <stdexcept>

namespace orbek {

using campos_nota::apara;
using campos_nota::numero;
using campos_nota::texto;

std::string DescricaoTipoTributacao(int Tipo) {
    switch (Tipo) {
    case kLinhaTributado: return "Tributado";
    case kLinhaIsentas: return "Isentas";
    case kLinhaOutras: return "Outras";
    case kLinhaSubstituicao: return "Substituicao";
    default: return {};
    }
}

// The substitution type is offered only for tax types 0 and 1. A substitution row whose tax
// becomes 2 turns into a taxed one, and everything below follows the corrected e.Tipo, not the
// argument.
EstadoLinhaTributacao EstadoLinha(int Tipo, double TipoImposto) {
    EstadoLinhaTributacao e;
    e.Substituicao = TipoImposto == 0 || TipoImposto == 1;
    e.Tipo = Tipo == kLinhaSubstituicao && !e.Substituicao ? kLinhaTributado : Tipo;
    switch (e.Tipo) {
    case kLinhaIsentas:
    case kLinhaOutras:
        e.RotuloBase = e.Tipo == kLinhaIsentas ? "Valor Isentas" : "Valor Outras";
        e.Aliquota = e.Valor = false;
        e.ZeraAliquotaValor = true;
        break;
    case kLinhaSubstituicao:
        e.RotuloBase = "Base Cálculo";
        e.Aliquota = false;
        break;
    default: e.RotuloBase = "Base Cálculo"; break;
    }
    // Tax type 1 always has a corresponding row, type 2 only as exempt or other. A substitution
    // row of type 2 has become taxed by now and gets none.
    e.Correspondente = TipoImposto == 1 || (TipoImposto == 2 && (e.Tipo == kLinhaIsentas || e.Tipo == kLinhaOutras));
    return e;
}

// Aliquota is a percentage, so base times rate is already in cents: 100.25 at 18 gives 1804.5,
// rounded to 1804, or 18.04.
double ImpostoLinha(double Base, double Aliquota) {
    // The product in cents rounded to the nearest, halves to even (the default rounding mode).
    return std::nearbyint(Aliquota * Base) / 100;
}

// The order matters: the operation is settled first, its names are written to the row, and only
// then is the tax type checked. A refusal of the tax type therefore leaves those names already
// filled in.
void ChecaLinhaTributacao(db::DataSet& Linha, db::Database& Banco, const std::string& UFNota,
                          const std::string& UFEmpresa, double Empresa) {
    // 1
    const std::string codigo = apara(texto(Linha, "CODIGO_NATUREZA_OPERACAO"));
    double natureza = 0;
    try {
        std::size_t fim = 0;
        natureza = db::toNumber(codigo, &fim);
        // Text left over after the number, as in 5102x, counts as a failure. The throw lands in
        // the handler just below, so it gives the same refusal as a code that cannot be read at
        // all.
        if (fim != codigo.size()) throw std::invalid_argument(codigo);
    } catch (const std::exception&) {
        throw RecusaItemNota(0, Refusal::Kind::Error, "Natureza de Operação inexistente !", "CODIGO_NATUREZA_OPERACAO");
    }
    // 2
    db::Query n(Banco);
    AbreConsulta(n, "select tipo_natureza, upper(nome) nome from orbek_mat.natureza_operacao"
                    " where codigo_natureza_operacao = :codigo::double precision and operacao = 'S'"
                    " order by tipo_natureza",
                 {{"codigo", db::Value(natureza)}});
    if (n.IsEmpty()) throw RecusaItemNota(0, Refusal::Kind::Error, "Natureza de Operação inexistente !", "CODIGO_NATUREZA_OPERACAO");
    // 3: a code of several types passes with the one the states ask for.
    std::string recusa;
    // Stopping at the first accepted type leaves the query on that row, and the name read further
    // down comes from it. If no type passes, the refusal shown is that of the last row.
    for (n.First(); !n.Eof(); n.Next()) {
        recusa = RecusaNaturezaUF(texto(n, "TIPO_NATUREZA"), UFNota, UFEmpresa);
        if (recusa.empty()) break;
    }
    if (!recusa.empty()) throw RecusaItemNota(0, Refusal::Kind::Error, recusa, "CODIGO_NATUREZA_OPERACAO");
    // 4
    const std::string nome = texto(n, "NOME");
    // Each descriptive column is optional: a dataset without it is simply not written.
    if (db::Field* f = Linha.FindField("NOME_NATUREZA_OPERACAO")) f->setAsString(nome);
    if (db::Field* f = Linha.FindField("CODIGO_NOME_NATUREZA_OPERACAO")) f->setAsString(codigo + " - " + nome);
    if (db::Field* f = Linha.FindField("DESCRICAO_TIPO_TRIBUTACAO"))
        f->setAsString(DescricaoTipoTributacao(static_cast<int>(numero(Linha, "CODIGO_TIPO_TRIBUTACAO"))));
    // 5
    const double imposto = numero(Linha, "CODIGO_TIPO_IMPOSTO");
    db::Query t(Banco);
    // The tax type must be linked to the country of the company and be marked for outgoing use;
    // existing in the table is not enough.
    AbreConsulta(t, "select t.descricao from orbek_fis.empresa e join orbek_fis.pais_tipo_imposto pt on pt.id_pais = e.id_pais"
                    " join orbek_fis.tipo_imposto t on t.codigo_tipo_imposto = pt.codigo_tipo_imposto"
                    " where e.codigo_empresa = :empresa::double precision and t.saida = 1"
                    "   and t.codigo_tipo_imposto = :imposto::double precision",
                 {{"empresa", db::Value(Empresa)}, {"imposto", db::Value(imposto)}});
    if (t.IsEmpty()) throw RecusaItemNota(0, Refusal::Kind::Error, "Tipo imposto inválido !", "CODIGO_TIPO_IMPOSTO");
    // 6
    if (imposto == 1 || imposto == 2 || imposto == 3 || imposto == 4 || imposto == 11)
        throw RecusaItemNota(0, Refusal::Kind::Error, "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!",
                          "CODIGO_TIPO_IMPOSTO");
    if (db::Field* f = Linha.FindField("DESCRICAO_TIPO_IMPOSTO")) f->setAsString(texto(t, "DESCRICAO"));
}

} // namespace orbek
