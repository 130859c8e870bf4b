// The parts of the items: fuel origin, export details and import declarations.
#include "edoc/nfe/tx2_nfe.h"

#include "frame/rotinas.h"

#include <algorithm>

namespace orbek {

namespace {

// The item's drawback is its own or, through the order, its order item's.
constexpr const char* kSqlExportacao =
    "select i.id_item_nota, coalesce(nullif(trim(i.numero_drawback), ''), nullif(trim(ip.numero_drawback), '')) as numero_drawback,"
    "       left(regexp_replace(x.numero_registro_exportacao, '[^0-9]', '', 'g'), 12) as \"nRE_I53\","
    "       x.chave_nfe_entrada as \"chNFe_I54\","
    "       to_char(round(x.quantidade::numeric, 4), 'FM99999999990.0000') as \"qExport_I55\","
    "       i.id_nota_fiscal as \"_nota\", x.id_item_nota_exportacao"
    "  from orbek_nfe.item_nota i"
    "  left join orbek_ven.item_pedido ip on ip.id_item_pedido = i.id_item_pedido"
    "  left join orbek_nfe.item_nota_exportacao x on x.id_item_nota = i.id_item_nota";

// The export fields of an item's order item (drawback and export registration; the entry key and
// the quantity are the indirect export's), none in layout 3.10.
constexpr const char* kSqlItemExportacao =
    "select i.id_item_nota, nullif(trim(ip.numero_drawback), '') as \"nDraw_I51\","
    "       nullif(left(regexp_replace(coalesce(ip.numero_registro_exportacao, ''), '[^0-9]', '', 'g'), 12), '') as \"nRE_I53\","
    "       null::text as \"chNFe_I54\", null::text as \"qExport_I55\", i.id_nota_fiscal as \"_nota\""
    "  from orbek_nfe.item_nota i"
    "  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = i.id_nota_fiscal"
    "  join orbek_ven.item_pedido ip on ip.id_item_pedido = i.id_item_pedido"
    "  left join orbek_nfe.parametros par on par.codigo_empresa = nf.codigo_empresa"
    " where left(coalesce(trim(par.versao_xml), ''), 1) <> '3'"
    "   and (nullif(trim(ip.numero_drawback), '') is not null or nullif(trim(ip.numero_registro_exportacao), '') is not null)";

// The export fields of the current row, appended; an export registration that is not of 12 digits
// is refused by the layout check.
void camposItemExportacao(std::vector<std::string>& Linhas, const db::DataSet& q) {
    // The names must match the quoted aliases of kSqlItemExportacao, and their order here is the
    // order written. Null columns give no line, which is how the statement leaves out chNFe_I54
    // and qExport_I55.
    for (const char* campo : {"nDraw_I51", "nRE_I53", "chNFe_I54", "qExport_I55"})
        if (!q.FieldByName(campo).isNull()) incluirCampoConferido(Linhas, campo, q.FieldByName(campo).asString());
}

// The export parts of one item from its rows (the query on its first row; left after them).
std::vector<std::string> exportacaoDasLinhas(db::Query& q) {
    // Item and drawback are read before the loop moves the query. The drawback is the same on all
    // the item's rows, as it comes from the item or its order item and not from the export record.
    const double item = q.FieldByName("ID_ITEM_NOTA").asFloat();
    const std::string drawback = AparaTexto(q.FieldByName("NUMERO_DRAWBACK").asString());
    const BlocoTX2 det = ParteTX2("detExport"), ind = ParteTX2("ExportInd");
    std::vector<std::string> linhas;
    // Stops at the first row of another item, so rows must come ordered by item. As an item
    // belongs to one note, this also keeps the loop from entering the next note's rows.
    for (; !q.Eof() && q.FieldByName("ID_ITEM_NOTA").asFloat() == item; q.Next()) {
        // The left join found no export record, so the row can only carry the drawback, in a
        // detExport without ExportInd.
        if (q.FieldByName("ID_ITEM_NOTA_EXPORTACAO").isNull()) {
            // Happens when one item is read alone: that statement does not filter out items with
            // neither drawback nor record, as the batch's does.
            if (drawback.empty()) continue;
            linhas.push_back(det.abre);
            incluirCampoConferido(linhas, "nDraw_I51", drawback);
            linhas.push_back(det.fecha);
            continue;
        }
        // Each export record gets its own detExport, and the item's drawback is repeated in each.
        linhas.push_back(det.abre);
        if (!drawback.empty()) incluirCampoConferido(linhas, "nDraw_I51", drawback);
        const std::string chave = AparaTexto(q.FieldByName("chNFe_I54").asString());
        // The check digit is verified only for a key of 44 digits: the first 43 give the digit,
        // which must equal the last. Keys of another shape skip this test and go on to
        // incluirCampoConferido.
        if (!chave.empty() && chave.find_first_not_of("0123456789") == std::string::npos && chave.size() == 44 &&
            Modulo11(chave.substr(0, 43), 9, false) != chave.substr(43))
            throw ErroTX2("Atenção! A chave de acesso " + chave + " da nota de entrada do registro de exportação " +
                          q.FieldByName("nRE_I53").asString() + " tem o dígito verificador errado.");
        linhas.push_back(ind.abre);
        for (const char* campo : {"nRE_I53", "chNFe_I54", "qExport_I55"})
            if (!q.FieldByName(campo).isNull()) incluirCampoConferido(linhas, campo, q.FieldByName(campo).asString());
        linhas.push_back(ind.fecha);
        linhas.push_back(det.fecha);
    }
    return linhas;
}

} // namespace

namespace {

// Has no where clause, since the batch and the single-item reading each add their own. The inner
// join leaves out items whose product has no origin registered, while the left join keeps an
// unknown state so that parteOrigemCombustivel can refuse it. The texts come out at fixed width or
// decimals: a code 7 gives "07" and 12.5 percent gives "12.5000".
constexpr const char* kSqlOrigemCombustivel =
    "select coalesce(o.indicador_importacao, 0)::integer::text as \"indImport_LA19\","
    "       lpad(trim(to_char(e.codigo_orgao_sefaz, 'FM99')), 2, '0') as \"cUFOrig_LA20\","
    "       to_char(round(o.percentual_origem::numeric, 4), 'FM990.0000') as \"pOrig_LA21\","
    "       i.id_nota_fiscal as \"_nota\", i.id_item_nota"
    "  from orbek_nfe.item_nota i"
    "  join orbek_ven.produto_origem_combustivel o on o.sequencial_produto = i.sequencial_produto"
    "  left join orbek_mat.estado e on e.uf = o.uf_origem";

// The LA18 parts of the current row, appended.
void parteOrigemCombustivel(std::vector<std::string>& Linhas, const db::DataSet& q) {
    // Stops before the group is opened, naming the item, because a null code would leave the group
    // without its state.
    if (q.FieldByName("cUFOrig_LA20").isNull())
        throw ErroTX2("Atenção! O estado de origem do combustível do item " + q.FieldByName("ID_ITEM_NOTA").asString() +
                      " não tem o código do órgão da SEFAZ.");
    const BlocoTX2 parte = ParteTX2("LA18");
    Linhas.push_back(parte.abre);
    incluirCamposConferidos(Linhas, q);
    Linhas.push_back(parte.fecha);
}

} // namespace

namespace {

// The lines of one item among the parts read for the note; null when it has none.
const std::vector<std::string>* linhasDoItem(const std::vector<std::pair<double, std::vector<std::string>>>& Partes,
                                             double IdItemNota) {
    // The pointer returned leads into Partes and holds only while that vector lives unchanged.
    for (const auto& [id, linhas] : Partes)
        if (id == IdItemNota) return &linhas;
    return nullptr;
}

} // namespace

// Gives the fuel origin lines; the item's other parts have their own lookups below.
const std::vector<std::string>* PartesItensNFe::deItem(double IdItemNota) const {
    return linhasDoItem(origemCombustivel, IdItemNota);
}

namespace {

void montaOrigemCombustivelNFe(db::Lines& SQL) {
    SQL.Add(kSqlOrigemCombustivel);
    SQL.Add(" where i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    // The order by item is needed by lerPartesItensNFe, which compares each row only with the last
    // item added; the state then fixes the order of an item's LA18 groups.
    SQL.Add(" order by i.id_nota_fiscal, i.id_item_nota, o.uf_origem");
}

void montaExportacaoNFe(db::Lines& SQL) {
    SQL.Add(kSqlExportacao);
    SQL.Add(" where i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    // Keeps only items with a drawback or an export record, so a batch does not bring back every
    // item of its notes.
    SQL.Add("   and (coalesce(nullif(trim(i.numero_drawback), ''), nullif(trim(ip.numero_drawback), '')) is not null");
    SQL.Add("        or x.id_item_nota_exportacao is not null)");
    // The item must come before the export record, because exportacaoDasLinhas ends an item at the
    // first different id.
    SQL.Add(" order by i.id_nota_fiscal, i.id_item_nota, x.id_item_nota_exportacao");
}

void montaItemExportacaoNFe(db::Lines& SQL) {
    SQL.Add(kSqlItemExportacao);
    // Begins with "and" because kSqlItemExportacao already ends inside its where clause.
    SQL.Add("   and i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by i.id_nota_fiscal, i.id_item_nota");
}

// Gives one row per addition, with the declaration's columns repeated on each, and already formats
// values as the layout's text. A null column means the field is not written, and the case
// expressions below rely on that.
void montaImportacaoNFe(db::Lines& SQL) {
    SQL.Add("select di.id_item_nota, trim(di.numero_di) as \"nDI_I19\", to_char(di.data_di, 'YYYY-MM-DD') as \"dDI_I20\",");
    SQL.Add("       trim(di.local_desembaraco) as \"xLocDesemb_I21\", upper(trim(di.uf_desembaraco)) as \"UFDesemb_I22\",");
    SQL.Add("       to_char(di.data_desembaraco, 'YYYY-MM-DD') as \"dDesemb_I23\",");
    SQL.Add("       trim(to_char(di.via_transporte, 'FM99')) as \"tpViaTransp_I23a\",");
    // Only transport way 1 carries the AFRMM value, and there a missing one goes as "0.00"; for
    // other ways the column is null and the field is left out.
    SQL.Add("       case when di.via_transporte = 1 then to_char(round(coalesce(di.valor_afrmm, 0)::numeric, 2),");
    SQL.Add("            'FM9999999999990.00') end as \"vAFRMM_I23b\",");
    SQL.Add("       trim(to_char(di.tipo_intermedio, 'FM9')) as \"tpIntermedio_I23c\",");
    // The third party's CNPJ, digits only, and its state go for intermediation types other than 1;
    // type 1 or no type at all gives null.
    SQL.Add("       case when di.tipo_intermedio <> 1 then regexp_replace(coalesce(di.cnpj_terceiro, ''), '[^0-9]', '', 'g') end");
    SQL.Add("         as \"CNPJ_I23d\",");
    SQL.Add("       case when di.tipo_intermedio <> 1 then upper(trim(di.uf_terceiro)) end as \"UFTerceiro_I23e\",");
    SQL.Add("       trim(di.codigo_exportador) as \"cExportador_I24\",");
    SQL.Add("       trim(to_char(a.numero_adicao, 'FM999')) as \"nAdicao_I26\",");
    // Numbers the additions from 1 within each item, in the same order as the statement's final
    // order by; the two must change together. Additions 5 and 2 come out as 2 with sequence 1,
    // then 5 with sequence 2.
    SQL.Add("       (row_number() over (partition by di.id_item_nota order by a.numero_adicao, a.id_item_nota_di_adicao))::text");
    SQL.Add("         as \"nSeqAdic_I27\",");
    SQL.Add("       trim(a.codigo_fabricante) as \"cFabricante_I28\",");
    // A zero or missing discount gives null, so the field is left out.
    SQL.Add("       case when coalesce(a.valor_desconto, 0) <> 0 then to_char(round(a.valor_desconto::numeric, 2),");
    SQL.Add("            'FM9999999999990.00') end as \"vDescDI_I29\",");
    SQL.Add("       nullif(trim(a.numero_drawback), '') as \"nDraw_I29a\", i.id_nota_fiscal as \"_nota\", a.id_item_nota_di_adicao");
    SQL.Add("  from orbek_nfe.item_nota i");
    // Import declarations are read for entry notes only; this inner join drops the others.
    SQL.Add("  join orbek_nfe.nota_fiscal nf on nf.id_nota_fiscal = i.id_nota_fiscal and nf.tipo_documento = 'E'");
    // Drops declarations whose number is blank or null.
    SQL.Add("  join orbek_nfe.item_nota_di di on di.id_item_nota = i.id_item_nota and trim(di.numero_di) <> ''");
    // A left join, so that a declaration without additions still gives a row and its DI group.
    SQL.Add("  left join orbek_nfe.item_nota_di_adicao a on a.id_item_nota = di.id_item_nota");
    SQL.Add(" where i.id_nota_fiscal = " + std::string(kSqlNotasDoLote));
    SQL.Add(" order by i.id_nota_fiscal, di.id_item_nota, a.numero_adicao, a.id_item_nota_di_adicao");
}

} // namespace

// The batch keeps its readings by the address of these four objects, so callers must pass them and
// not copies. Their names repeat those the single-item functions below give their queries.
const ConsultaGrupoNFe kConsultaOrigemCombustivelNFe{"Q_TagsNFeItemIndicadorOrigemCombustivel", &montaOrigemCombustivelNFe};
const ConsultaGrupoNFe kConsultaExportacaoNFe{"Q_DetExportIndireta", &montaExportacaoNFe};
const ConsultaGrupoNFe kConsultaItemExportacaoNFe{"Q_TagsNFeItemExportacao", &montaItemExportacaoNFe};
const ConsultaGrupoNFe kConsultaImportacaoNFe{"Q_TagsNFeItemDI", &montaImportacaoNFe};

// Reads one note through its own batch; the batch's default environment has no effect, as none of
// the four statements names :AMBIENTE.
PartesItensNFe lerPartesItensNFe(double IdNotaFiscal) {
    LoteGruposNFe lote;
    return lerPartesItensNFe(IdNotaFiscal, lote);
}

// Reads the four kinds of part for the whole note and keeps each as pairs of item and ready lines,
// which the lookups then search. Export details must come before the loose export fields, whose
// loop checks exportacaoDeItem.
PartesItensNFe lerPartesItensNFe(double IdNotaFiscal, LoteGruposNFe& Lote) {
    PartesItensNFe partes;
    for (LinhasNotaNFe q = Lote.linhas(kConsultaOrigemCombustivelNFe, IdNotaFiscal); q.dentro(); q.consulta().Next()) {
        const double item = q.consulta().FieldByName("ID_ITEM_NOTA").asFloat();
        // A new entry opens only when the item changes: rows of items 10, 10 and 11 give two
        // entries, the first with two LA18 groups.
        if (partes.origemCombustivel.empty() || partes.origemCombustivel.back().first != item)
            partes.origemCombustivel.emplace_back(item, std::vector<std::string>{});
        parteOrigemCombustivel(partes.origemCombustivel.back().second, q.consulta());
    }
    // The loop has no step of its own because exportacaoDasLinhas moves the query past the item;
    // it consumes at least the row it starts on, so the loop ends.
    for (LinhasNotaNFe x = Lote.linhas(kConsultaExportacaoNFe, IdNotaFiscal); x.dentro();) {
        const double item = x.consulta().FieldByName("ID_ITEM_NOTA").asFloat();
        std::vector<std::string> linhas = exportacaoDasLinhas(x.consulta());
        if (!linhas.empty()) partes.exportacao.emplace_back(item, std::move(linhas));
    }
    for (LinhasNotaNFe e = Lote.linhas(kConsultaItemExportacaoNFe, IdNotaFiscal); e.dentro(); e.consulta().Next()) {
        const double item = e.consulta().FieldByName("ID_ITEM_NOTA").asFloat();
        std::vector<std::string> linhas;
        camposItemExportacao(linhas, e.consulta());
        // A drawback the item's export detail already carries is sent once, there.
        if (partes.exportacaoDeItem(item))
            linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                        [](const std::string& l) { return l.rfind("nDraw_I51=", 0) == 0; }),
                         linhas.end());
        // An item whose only field was a drawback already sent ends up with no lines and gets no
        // entry.
        if (!linhas.empty()) partes.camposExportacao.emplace_back(item, std::move(linhas));
    }
    // These names must match the statement's aliases, and their order is the order of the lines
    // inside DI; the same holds for the additions' list below.
    static constexpr const char* kCamposDI[] = {"nDI_I19", "dDI_I20", "xLocDesemb_I21", "UFDesemb_I22", "dDesemb_I23",
                                                "tpViaTransp_I23a", "vAFRMM_I23b", "tpIntermedio_I23c", "CNPJ_I23d",
                                                "UFTerceiro_I23e", "cExportador_I24"};
    static constexpr const char* kCamposADI[] = {"nAdicao_I26", "nSeqAdic_I27", "cFabricante_I28", "vDescDI_I29", "nDraw_I29a"};
    const BlocoTX2 di = ParteTX2("DI"), adi = ParteTX2("ADI");
    // Advances through the inner loop, which takes at least the current row and leaves the query
    // on the next item.
    for (LinhasNotaNFe n = Lote.linhas(kConsultaImportacaoNFe, IdNotaFiscal); n.dentro();) {
        db::Query& d = n.consulta();
        const double item = d.FieldByName("ID_ITEM_NOTA").asFloat();
        std::vector<std::string> linhas{di.abre};
        // The declaration's own fields come from the item's first row, and must be read before the
        // inner loop moves the query.
        for (const char* campo : kCamposDI)
            if (!d.FieldByName(campo).isNull()) incluirCampoConferido(linhas, campo, d.FieldByName(campo).asString());
        // dentro() is tested first, so no field is read past the end or from the next note's rows.
        for (; n.dentro() && d.FieldByName("ID_ITEM_NOTA").asFloat() == item; d.Next()) {
            // The row of a declaration without additions: the DI group closes with no ADI in it.
            if (d.FieldByName("ID_ITEM_NOTA_DI_ADICAO").isNull()) continue;
            linhas.push_back(adi.abre);
            for (const char* campo : kCamposADI)
                if (!d.FieldByName(campo).isNull()) incluirCampoConferido(linhas, campo, d.FieldByName(campo).asString());
            linhas.push_back(adi.fecha);
        }
        linhas.push_back(di.fecha);
        partes.importacao.emplace_back(item, std::move(linhas));
    }
    return partes;
}

const std::vector<std::string>* PartesItensNFe::importacaoDeItem(double IdItemNota) const {
    return linhasDoItem(importacao, IdItemNota);
}

// Also used while lerPartesItensNFe is still filling the parts, where it sees the export details
// already read.
const std::vector<std::string>* PartesItensNFe::exportacaoDeItem(double IdItemNota) const {
    return linhasDoItem(exportacao, IdItemNota);
}

// Gives loose field lines with no group around them, unlike exportacaoDeItem, whose lines come
// inside detExport.
const std::vector<std::string>* PartesItensNFe::camposExportacaoDeItem(double IdItemNota) const {
    return linhasDoItem(camposExportacao, IdItemNota);
}

// Reads a single item with its own query. It does not look at the item's export detail, so the
// drawback is written here even when that detail carries it too.
void GerarItemExportacao(std::vector<std::string>& Linhas, double IdItemNota) {
    db::Query q;
    q.setName("Q_TagsNFeItemExportacao");
    q.SQL().Add(kSqlItemExportacao);
    q.SQL().Add("   and i.id_item_nota = :ID::double precision");
    q.ParamByName("ID").setAsFloat(IdItemNota);
    q.Open();
    if (q.IsEmpty()) return;
    q.First();
    std::vector<std::string> linhas;
    camposItemExportacao(linhas, q);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

// Appends one LA18 group per state of origin, ordered by state. The groups are built aside, so a
// state without its code is refused with Linhas unchanged.
void gerarGrupoOrigemCombustivel(std::vector<std::string>& Linhas, double IdItemNota) {
    db::Query q;
    q.setName("Q_TagsNFeItemIndicadorOrigemCombustivel");
    q.SQL().Add(kSqlOrigemCombustivel);
    q.SQL().Add(" where i.id_item_nota = :ID::double precision order by o.uf_origem");
    q.ParamByName("ID").setAsFloat(IdItemNota);
    q.Open();
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next()) parteOrigemCombustivel(linhas, q);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}


// Shares exportacaoDasLinhas with the batch reading. An item with neither drawback nor export
// record still gives a row here, which yields no lines; a wrong check digit throws before Linhas
// changes.
void gerarGrupoExportacaoItem(std::vector<std::string>& Linhas, double IdItemNota) {
    db::Query q;
    q.setName("Q_DetExportIndireta");
    q.SQL().Add(kSqlExportacao);
    q.SQL().Add(" where i.id_item_nota = :ID::double precision order by x.id_item_nota_exportacao");
    q.ParamByName("ID").setAsFloat(IdItemNota);
    q.Open();
    if (q.IsEmpty()) return;
    q.First();
    const std::vector<std::string> linhas = exportacaoDasLinhas(q);
    Linhas.insert(Linhas.end(), linhas.begin(), linhas.end());
}

} // namespace orbek
