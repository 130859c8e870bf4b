/*
 * Applies the rules of a purchase order's header when the user leaves a field: it looks up the
 * typed code, fills the dependent fields of the order's row, and accepts or refuses. A refusal is
 * either returned through Saida or thrown as Refusal, and the two differ in which fields have been
 * cleared by then. Some functions put the row in edit themselves, while others act only if it
 * already is. Fields filled by one step feed later ones, such as the owner's key that the property
 * and third-party warehouse checks read. The lookups at the end supply the search statements.
 */
#include "purchasing/ordem_compra_cabecalho_regras.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_checks.h"
#include "platform/db/errors.h"

namespace orbek {

namespace {

const char* const kAssessorInativo =
    "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
// Shared by the rancher, the receiving rancher and the slaughter-responsible checks.
const char* const kPecuaristaInativo =
    "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kPecuaristaInvalido = "O Código selecionado não é um pecuarista válido! ";

using Kind = Refusal::Kind;

// A short query on the alias with its values bound by name, opened.
struct Consulta {
    db::Query query;
    // The query is opened on construction, so an existing Consulta can be read at once. The text
    // must be set before the values because parameters are found by the names in it.
    Consulta(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& valores) {
        query.SQL().setText(sql);
        for (const auto& [nome, valor] : valores) query.ParamByName(nome).setValue(valor);
        query.Open();
    }
    bool vazia() { return query.IsEmpty(); }
    // Reads the current row, which is the first one since nothing here moves the cursor. The
    // reference belongs to the query and must not outlive the Consulta; callers copy the value
    // out.
    db::Field& operator[](const char* nome) { return query.FieldByName(nome); }
};

// For statements without a result set; the number of rows changed is not reported.
void executa(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& valores) {
    db::Query query;
    query.SQL().setText(sql);
    for (const auto& [nome, valor] : valores) query.ParamByName(nome).setValue(valor);
    query.ExecSQL();
}

db::Field& campo(db::DataSet& Ordem, const char* nome) { return Ordem.FieldByName(nome); }
const db::Field& campo(const db::DataSet& Ordem, const char* nome) {
    // The cast is needed because the lookup is called on a non-const set. The result is handed out
    // as a const reference, so functions that take a const order still cannot write through it.
    return const_cast<db::DataSet&>(Ordem).FieldByName(nome);
}

// The road distances of the property to the order's company ("T" dirt, "A" asphalt) and their sum.
void distancias(db::DataSet& Ordem, const db::Value& Propriedade) {
    // Both distances come from one round trip, measured against the company currently in the
    // order, so "Empresa" has to be filled before this runs.
    Consulta d("select pkg_propriedade_rural_distanc.distancia_propriedade_rural(:PROPRIEDADE::double precision,"
               " :EMPRESA::double precision, 'T') as terra,"
               " pkg_propriedade_rural_distanc.distancia_propriedade_rural(:PROPRIEDADE::double precision,"
               " :EMPRESA::double precision, 'A') as asfalto",
               {{"PROPRIEDADE", Propriedade}, {"EMPRESA", campo(Ordem, "Empresa").value()}});
    // The total is computed here and not queried: 12 of dirt and 30 of asphalt give 42.
    const double terra = d["TERRA"].asFloat(), asfalto = d["ASFALTO"].asFloat();
    campo(Ordem, "Distância Terra").setAsFloat(terra);
    campo(Ordem, "Distância Asfalto").setAsFloat(asfalto);
    campo(Ordem, "Distância Total").setAsFloat(terra + asfalto);
}

// Common part of the rancher and the receiving rancher: id set from the code, inactive refused,
// owner relationship required. Answers the entity when accepted.
Saida validaProprietario(db::DataSet& Ordem, const char* campoCodigo, const char* campoId, const char* campoNome,
                         const TiposEntidade& Tipos, std::optional<EntidadeCadastro>& Entidade) {
    db::Field& codigo = campo(Ordem, campoCodigo);
    Entidade = codigo.isNull() ? std::nullopt : EntidadePorCodigo(codigo.value());
    // A null code leaves the key field as it was, so a caller that wants it emptied has to do that
    // itself, as SaidaPecuaristaReceb does. A code that matches no entity clears the key.
    if (!codigo.isNull()) {
        if (Entidade) campo(Ordem, campoId).setAsFloat(Entidade->IdEntidade);
        else campo(Ordem, campoId).clear();
    }
    if (!CodigoInformado(codigo)) return Saida::Aceita;
    // An unknown code is asked about as key 0. The lines below dereference Entidade, so they count
    // on EntidadeAtiva answering 0 for that key and the throw ending the call here.
    if (EntidadeAtiva(Entidade ? Entidade->IdEntidade : 0) == 0) {
        throw Refusal(kPecuaristaInativo);
    }
    // This refusal is returned, not thrown. The name is cleared while the code stays in the row,
    // unlike SaidaAssessor, which empties the code as well.
    if (!EntidadeRelacionada(Entidade->IdEntidade, Tipos.Proprietario)) {
        campo(Ordem, campoNome).clear();
        return Refusal(kPecuaristaInvalido, Kind::Information);
    }
    campo(Ordem, campoNome).setAsString(Entidade->Nome);
    return Saida::Aceita;
}

} // namespace

// ---- Registers ----

TiposEntidade LeTiposEntidade() {
    // Each type is a scalar subquery, so the statement returns one row even if a type is not
    // registered. max picks one key should a code appear twice.
    Consulta t("select (select max(id_tipo_entidade) from orbek_ven.tipo_entidade where codigo_tipo_entidade = 6)"
               " as \"Assessor\","
               " (select max(id_tipo_entidade) from orbek_ven.tipo_entidade where codigo_tipo_entidade = 5)"
               " as \"Proprietario\"",
               {});
    // The values are placed by position, so their order must follow the member order of
    // TiposEntidade.
    return {t["Assessor"].asFloat(), t["Proprietario"].asFloat()};
}

// A code can belong to more than one entity; the lowest key is taken, so the same code leads to
// the same entity each time. An empty code gives no entity without running a query.
std::optional<EntidadeCadastro> EntidadePorCodigo(const db::Value& Codigo) {
    if (Codigo.isNullOrEmpty()) return std::nullopt;
    Consulta e("select id_entidade, nome from orbek_ven.entidade where codigo_entidade = :CODIGO::double precision"
               " order by id_entidade limit 1",
               {{"CODIGO", Codigo}});
    if (e.vazia()) return std::nullopt;
    return EntidadeCadastro{e["ID_ENTIDADE"].asFloat(), e["NOME"].asString()};
}

bool EntidadeRelacionada(double IdEntidade, double IdTipoEntidade) {
    Consulta r("select 1 from orbek_ven.relacionamento_entidade"
               " where id_entidade = :ENTIDADE::double precision and id_tipo_entidade = :TIPO::double precision",
               {{"ENTIDADE", IdEntidade}, {"TIPO", IdTipoEntidade}});
    return !r.vazia();
}

// Zero counts as not given, the same as null, so a user can empty a field by typing 0.
bool CodigoInformado(const db::Field& Codigo) {
    return !Codigo.isNull() && Codigo.asFloat() != 0;
}

bool OrdemEmEdicao(const db::DataSet& Ordem) {
    return Ordem.State() == db::DataSetState::Edit || Ordem.State() == db::DataSetState::Insert;
}

// A row already in edit or insert is left alone, which keeps a new row in the insert state that
// later rules test for.
void EditaOrdem(db::DataSet& Ordem) {
    if (!OrdemEmEdicao(Ordem)) Ordem.Edit();
}

// ---- Assessor ----

bool ComissaoDigitada(double IdEntidadeAssessor) {
    // True when the assessor's commission type has calculation method "F". An assessor without a
    // register row or without a commission type falls out of the joins and gives false.
    Consulta c("select t.metodo_calculo from orbek_pec.assessor_pecuario a"
               " join orbek_pec.tipo_comissao t on t.id_tipo_comissao = a.id_tipo_comissao"
               " where a.id_entidade = :ENTIDADE::double precision",
               {{"ENTIDADE", IdEntidadeAssessor}});
    return !c.vazia() && c["METODO_CALCULO"].asString() == "F";
}

Saida SaidaAssessor(db::DataSet& Ordem, const TiposEntidade& Tipos, bool& DigitaComissao) {
    EditaOrdem(Ordem);
    // Reset before the first exit, so an empty code, a refusal or an exception leaves it false. It
    // can become true only after the assessor has been accepted.
    DigitaComissao = false;
    db::Field& codigo = campo(Ordem, "Código Assessor");
    const std::optional<EntidadeCadastro> assessor = EntidadePorCodigo(codigo.value());
    // The key follows the code in both directions, so an emptied or unknown code does not keep the
    // previous assessor's key.
    if (assessor) campo(Ordem, "ID_ENTIDADE_ACESSOR").setAsFloat(assessor->IdEntidade);
    else campo(Ordem, "ID_ENTIDADE_ACESSOR").clear();
    if (!CodigoInformado(codigo)) {
        campo(Ordem, "Assessor Pecuário").clear();
        return Saida::Aceita;
    }
    // As in validaProprietario, an unknown code is asked about as key 0, and the dereferences
    // below depend on that being answered with 0.
    if (EntidadeAtiva(assessor ? assessor->IdEntidade : 0) == 0) {
        throw Refusal(kAssessorInativo);
    }
    // The entity exists and is active but is not an assessor. Code, key and name are cleared
    // together, so the row holds no part of the refused choice.
    if (!EntidadeRelacionada(assessor->IdEntidade, Tipos.Assessor)) {
        codigo.clear();
        campo(Ordem, "ID_ENTIDADE_ACESSOR").clear();
        campo(Ordem, "Assessor Pecuário").clear();
        return Refusal("O Código selecionado não é um assessor valido! ", Kind::Information);
    }
    campo(Ordem, "Assessor Pecuário").setAsString(assessor->Nome);
    DigitaComissao = ComissaoDigitada(assessor->IdEntidade);
    return Saida::Aceita;
}

// ---- Rancher ----

bool ValidaOCTerceiro(const db::DataSet& Ordem) {
    // Only orders of slaughter type "T" with a rancher given need the warehouse; all others pass
    // without a query.
    if (campo(Ordem, "TIPO_ABATE").asString() != "T" || !CodigoInformado(campo(Ordem, "Código Pecuarista")))
        return true;
    // The owner's key is read from the row, so validaProprietario must have filled it first. A
    // warehouse counts only if it has at least one address.
    Consulta a("select 1 from orbek_mat.v_almoxarifado a"
               " where a.terceiros = 2 and a.id_entidade_relacionada = :ENTIDADE::double precision"
               "   and exists (select 1 from orbek_mat.endereco_almoxarifado e"
               "                where e.codigo_almoxarifado = a.codigo_almoxarifado)",
               {{"ENTIDADE", campo(Ordem, "ID_ENTIDADE_PROPRIETARIO").value()}});
    return !a.vazia();
}

// PalavraTipo goes into the middle of the sentence: "tipo" produces 'Almoxarifado do tipo "Estoque
// de Terceiro"'. Code and name are taken from the row, so the rancher's name must already be
// filled in.
Refusal RecusaOCTerceiro(const db::DataSet& Ordem, const char* PalavraTipo) {
    return Refusal(std::string("É Necessário Cadastrar um Almoxarifado do ") + PalavraTipo +
                      " \"Estoque de Terceiro\" para o Pecuarista " + campo(Ordem, "Código Pecuarista").asString() +
                      " - " + campo(Ordem, "Pecuarista").asString(),
                  Kind::Warning);
}

// FunruralVisivel is assigned only once a rancher has been accepted. On an empty code or a refusal
// it keeps the value it came with, so the caller can tell that no decision was made.
Saida SaidaPecuarista(db::DataSet& Ordem, const TiposEntidade& Tipos, std::optional<bool>& FunruralVisivel) {
    EditaOrdem(Ordem);
    db::Field& codigo = campo(Ordem, "Código Pecuarista");
    // The same code feeds two keys: ID_PECUARISTA here and ID_ENTIDADE_PROPRIETARIO in
    // validaProprietario. A null code changes neither.
    if (!codigo.isNull()) {
        const std::optional<EntidadeCadastro> e = EntidadePorCodigo(codigo.value());
        if (e) campo(Ordem, "ID_PECUARISTA").setAsFloat(e->IdEntidade);
        else campo(Ordem, "ID_PECUARISTA").clear();
    }
    std::optional<EntidadeCadastro> pecuarista;
    const Saida s = validaProprietario(Ordem, "Código Pecuarista", "ID_ENTIDADE_PROPRIETARIO", "Pecuarista", Tipos,
                                       pecuarista);
    if (!CodigoInformado(codigo)) {
        campo(Ordem, "Pecuarista").clear();
        return Saida::Aceita;
    }
    // Past this line a code was given and accepted, so pecuarista holds an entity and can be
    // dereferenced.
    if (s == Saida::Recusada) return s;

    Consulta p("select p.previdencia_contribuicao, p.destaca_funrural, p.tipo_pessoa"
               "  from orbek_pec.pecuarista p where p.id_entidade = :ENTIDADE::double precision",
               {{"ENTIDADE", pecuarista->IdEntidade}});
    if (!p.vazia()) {
        const std::string prev = p["PREVIDENCIA_CONTRIBUICAO"].asString();
        // "I" and "S" have their own descriptions and any other value becomes "Não Informado".
        // Without a rancher record the field is not touched.
        campo(Ordem, "PREVIDENCIA")
            .setAsString(prev == "I" ? "Contribuinte Individual" : prev == "S" ? "Segurado Especial" : "Não Informado");
    }
    // A rancher without a record is treated like one whose destaca_funrural is not 1.
    const bool destaca = !p.vazia() && p["DESTACA_FUNRURAL"].asFloat() == 1;
    FunruralVisivel = destaca;
    if (!destaca) {
        campo(Ordem, "Funrural").setAsFloat(0);
    } else if (Ordem.State() == db::DataSetState::Insert || codigo.value() != codigo.oldValue()) {
        // Reached for a new order or a changed rancher code; otherwise the value in the row is
        // kept, so passing through the field again does not undo the user's choice. Person type
        // "F" starts with 0 and every other type with 1.
        campo(Ordem, "Funrural").setAsFloat(p["TIPO_PESSOA"].asString() != "F" ? 1 : 0);
    }
    // Comes last because it needs the owner's key and the refusal text quotes the rancher's name,
    // both filled in above.
    if (!ValidaOCTerceiro(Ordem)) throw RecusaOCTerceiro(Ordem, "tipo");
    return Saida::Aceita;
}

// ---- Rural property ----

std::optional<Refusal> RecusaPropriedade(double IdProprietario, double IdPropriedade) {
    // The property must exist and belong to the given owner. An unknown property and one of
    // another owner get the same message.
    Consulta p("select 1 from orbek_pec.propriedade_rural"
               " where id_propriedade_rural = :PROPRIEDADE::double precision and id_entidade = :ENTIDADE::double precision",
               {{"PROPRIEDADE", IdPropriedade}, {"ENTIDADE", IdProprietario}});
    if (!p.vazia()) return std::nullopt;
    return Refusal("ATENÇÃO! A proriedade rural informada não pertence a este produtor.", Kind::Warning);
}

// Only the latest history entry counts, by date and then by key for entries of the same date. An
// entry "B" followed by one of another type gives no block, and neither does a latest "B" whose
// situacao_aprovacao is "A". A block without a reason still returns a value, an empty string.
std::optional<std::string> MotivoBloqueioPropriedade(double IdPropriedade) {
    Consulta h("select h.tipo, h.situacao_aprovacao, h.motivo from orbek_pec.historico_bloqueio_propriedade h"
               " where h.id_propriedade_rural = :PROPRIEDADE::double precision"
               " order by h.data desc, h.id_historico_bloqueio_propriedade desc limit 1",
               {{"PROPRIEDADE", IdPropriedade}});
    if (h.vazia() || h["TIPO"].asString() != "B" || h["SITUACAO_APROVACAO"].asString() == "A") return std::nullopt;
    return h["MOTIVO"].asString();
}

std::optional<Refusal> RecusaPropriedadeBloqueada(double IdPropriedade) {
    const std::optional<std::string> motivo = MotivoBloqueioPropriedade(IdPropriedade);
    // Tests whether there is a block, not whether the text is filled, so a blocked property with
    // an empty reason is refused too.
    if (!motivo) return std::nullopt;
    return Refusal("Atenção! Propriedade Rural Bloqueada!\rMotivo: " + *motivo, Kind::Warning, "Atenção");
}

// GuardaEntrada is the property on entering the field. GuardaSaida is changed only when a property
// is accepted, and the comparison of the two decides whether the item prices are recalculated.
// Entering with "10" and leaving with 12 makes GuardaSaida "12" and updates the items; leaving
// with 10 does not.
Saida SaidaPropriedade(db::DataSet& Ordem, const std::string& GuardaEntrada, std::string& GuardaSaida,
                       bool& ItensAtualizados) {
    ItensAtualizados = false;
    EditaOrdem(Ordem);
    db::Field& propriedade = campo(Ordem, "ID_PROPRIEDADE_RURAL");
    if (!CodigoInformado(propriedade)) {
        for (const char* c : {"Propriedade Rural", "Cidade", "UF", "Distância Asfalto", "Distância Terra",
                              "Distância Total"})
            campo(Ordem, c).clear();
    } else {
        // Ownership is tested before the block. Either refusal returns before the property's data,
        // GuardaSaida or the items change, though the refused key remains in the row.
        if (auto r = RecusaPropriedade(campo(Ordem, "ID_ENTIDADE_PROPRIETARIO").asFloat(), propriedade.asFloat()))
            return *r;
        if (auto r = RecusaPropriedadeBloqueada(propriedade.asFloat())) return *r;
        // The postal code and city are left joins, so a property without them still returns its
        // row and just leaves city and state null.
        Consulta p("select p.descricao, c.nome as cidade, c.uf, p.numero_car, p.latitude, p.longitude"
                   "  from orbek_pec.propriedade_rural p"
                   "  left join orbek_fin.cep ce on ce.cep = p.cep"
                   "  left join orbek_fin.cidade c on c.codigo_cidade = ce.codigo_cidade"
                   " where p.id_propriedade_rural = :PROPRIEDADE::double precision",
                   {{"PROPRIEDADE", propriedade.value()}});
        campo(Ordem, "Propriedade Rural").setValue(p["DESCRICAO"].value());
        GuardaSaida = propriedade.asString();
        campo(Ordem, "Cidade").setValue(p["CIDADE"].value());
        campo(Ordem, "NUMERO_CAR").setValue(p["NUMERO_CAR"].value());
        campo(Ordem, "UF").setValue(p["UF"].value());
        campo(Ordem, "LATITUDE").setValue(p["LATITUDE"].value());
        campo(Ordem, "LONGITUDE").setValue(p["LONGITUDE"].value());
        distancias(Ordem, propriedade.value());
    }
    if (GuardaEntrada != GuardaSaida) {
        // Each item takes the price for the order's state and its own cattle species; with several
        // prices the lowest key wins, and with none the price becomes 0. The state is read from
        // the row, so this must follow the block that sets "UF".
        executa("update orbek_pec.item_ordem_compra_gado i"
                "   set valor_pauta = coalesce((select p.valor from orbek_pec.pauta_compra_gado p"
                "                                where p.uf = :UF::varchar and p.id_especie_gado = i.id_especie_gado"
                "                                order by p.id_pauta_compra_gado limit 1), 0)"
                " where i.id_ordem_compra_gado = :ORDEM::double precision",
                {{"UF", campo(Ordem, "UF").value()}, {"ORDEM", campo(Ordem, "Número Ordem Compra").value()}});
        // The items were changed by a statement of their own and not through the order's row, so
        // the caller learns from this flag that item rows it has loaded are out of date.
        ItensAtualizados = true;
    }
    if (OrdemEmEdicao(Ordem) && CodigoInformado(propriedade)) distancias(Ordem, propriedade.value());
    return Saida::Aceita;
}

// ---- Buyer and carrier ----

Saida SaidaComprador(db::DataSet& Ordem) {
    // Unlike the rancher and assessor rules, this one does not open the row for editing. Outside
    // edit it accepts without checking or changing anything.
    if (!OrdemEmEdicao(Ordem)) return Saida::Aceita;
    db::Field& codigo = campo(Ordem, "Código Funcionário");
    if (!CodigoInformado(codigo)) {
        campo(Ordem, "Comprador Ordem Compra").clear();
        return Saida::Aceita;
    }
    Consulta f("select nome, id_entidade from orbek_rh.funcionario where codigo_funcionario = :CODIGO::double precision",
               {{"CODIGO", codigo.value()}});
    // An unknown code is removed together with the name, so the row does not keep a buyer that
    // does not exist.
    if (f.vazia()) {
        codigo.clear();
        campo(Ordem, "Comprador Ordem Compra").clear();
        return Refusal("O Código selecionado não é um Funcionário Comprador válido! ", Kind::Information);
    }
    campo(Ordem, "Comprador Ordem Compra").setAsString(f["NOME"].asString());
    // An employee without an entity has no register that could be inactive.
    if (!f["ID_ENTIDADE"].isNull() && EntidadeAtiva(f["ID_ENTIDADE"].asFloat()) == 0) {
        throw Refusal("Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    }
    return Saida::Aceita;
}

void SaidaTransportadora(db::DataSet& Ordem) {
    if (!OrdemEmEdicao(Ordem)) return;
    db::Field& codigo = campo(Ordem, "Código Transportadora");
    // A Consulta opens its query when constructed, so the optional delays that until a code is
    // known to exist. With a null code it stays empty and the code below takes the clearing
    // branch.
    std::optional<Consulta> t;
    if (!codigo.isNull())
        t.emplace("select sequencial_transportadora, razao_social from orbek_ven.transportadora"
                  " where codigo_transportadora = :CODIGO::double precision order by sequencial_transportadora limit 1",
                  std::vector<std::pair<std::string, db::Value>>{{"CODIGO", codigo.value()}});
    // The key is taken from the same row as the name. The query orders by that key, so a repeated
    // carrier code leads to the lowest one.
    if (t && !t->vazia()) {
        campo(Ordem, "Razão Social Transportadora").setValue((*t)["RAZAO_SOCIAL"].value());
        campo(Ordem, "SEQUENCIAL_TRANSPORTADORA").setValue((*t)["SEQUENCIAL_TRANSPORTADORA"].value());
    } else {
        // The key goes with the name, so the order never keeps a carrier the screen does not show.
        campo(Ordem, "Razão Social Transportadora").clear();
        campo(Ordem, "SEQUENCIAL_TRANSPORTADORA").clear();
    }
}

// Returns false for freight type "P" and true for the others. The carrier is cleared only while
// the row is in edit, so the question can also be asked of an order that is merely shown.
bool RegraTipoFrete(db::DataSet& Ordem) {
    if (campo(Ordem, "Tipo Frete").asString() != "P") return true;
    if (OrdemEmEdicao(Ordem)) {
        for (const char* c : {"Código Transportadora", "Razão Social Transportadora", "SEQUENCIAL_TRANSPORTADORA"})
            campo(Ordem, c).clear();
    }
    return false;
}

// ---- Procedence ----

Saida SaidaProcedencia(db::DataSet& Ordem) {
    // There is no call to EditaOrdem here although both branches write to the row, so the caller
    // has to bring it in edit or insert.
    db::Field& sigla = campo(Ordem, "SIGLA");
    // find_first_not_of returns npos for an empty text as well as for one of blanks only, so both
    // count as no procedence.
    if (sigla.asString().find_first_not_of(' ') == std::string::npos) {
        for (const char* c : {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"})
            campo(Ordem, c).clear();
        return Saida::Aceita;
    }
    // Only active destinations of type "P" are found, with a NULL in ativo counting as active.
    // PesquisaProcedencia uses the same conditions, so a code picked there is accepted here.
    Consulta d("select id_destino_abate, descricao, rastreado, exige_conferencia_assinatura"
               "  from orbek_pec.destino_abate"
               " where sigla = :SIGLA::varchar and tipo_destino = 'P' and coalesce(ativo, 1) = 1"
               " order by id_destino_abate limit 1",
               {{"SIGLA", sigla.value()}});
    if (d.vazia()) {
        campo(Ordem, "DESCRICAO_DESTINO_ABATE").clear();
        sigla.clear();
        // The key goes with the text, so the order never keeps a procedence the screen no longer shows.
        campo(Ordem, "ID_DESTINO_ABATE").clear();
        // An unknown code sets the signature requirement to 0, while an emptied field above clears
        // it to null.
        campo(Ordem, "EXIGE_CONFERENCIA_ASSINATURA").setAsFloat(0);
        return Refusal("Sigla não cadastrada ou inativa!!", Kind::Warning);
    }
    campo(Ordem, "RASTREADO").setAsFloat(d["RASTREADO"].asFloat());
    campo(Ordem, "DESCRICAO_DESTINO_ABATE").setValue(d["DESCRICAO"].value());
    campo(Ordem, "ID_DESTINO_ABATE").setValue(d["ID_DESTINO_ABATE"].value());
    campo(Ordem, "EXIGE_CONFERENCIA_ASSINATURA").setValue(d["EXIGE_CONFERENCIA_ASSINATURA"].value());
    return Saida::Aceita;
}

// The tests run from cheap to costly: no procedence, one that does not require the signature
// check, or one that has not changed all return before the receipts are counted.
std::optional<Refusal> RecusaProcedenciaAssinatura(db::DataSet& Ordem) {
    db::Field& destino = campo(Ordem, "ID_DESTINO_ABATE");
    if (destino.isNull()) return std::nullopt;
    const db::Value exige = BuscaCampo("orbek_pec.destino_abate", "exige_conferencia_assinatura", "id_destino_abate",
                                       {}, destino.value());
    if (exige.isNullOrEmpty() || exige.toDouble() != 1) return std::nullopt;
    // A new order counts as changed. On an existing one, a procedence that was already stored is
    // not questioned again.
    const bool mudou = Ordem.State() == db::DataSetState::Insert || destino.value() != destino.oldValue();
    if (!mudou) return std::nullopt;
    // Receipts without a signature row count as 0 through the left join. Two receipts with 0 and 1
    // give a maximum of 1 and pass; two with 0 are refused; an order without receipts passes.
    Consulta r("select count(*) as recebimentos, max(coalesce(a.documentacao_aceita, 0)) as aceita"
               "  from orbek_pec.recebimento_gado r"
               "  left join orbek_pec.recebimento_gado_assinatura a on a.id_recebimento_gado = r.id_recebimento_gado"
               " where r.id_ordem_compra_gado = :ORDEM::double precision",
               {{"ORDEM", campo(Ordem, "Número Ordem Compra").value()}});
    if (r["RECEBIMENTOS"].asFloat() == 0 || r["ACEITA"].asFloat() != 0) return std::nullopt;
    return Refusal("Atenção! Não é permitido informar a Procedência " + campo(Ordem, "SIGLA").asString() +
                       " pois a Ordem de Compra " + campo(Ordem, "Número Ordem Compra").asString() +
                       " possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada.",
                   Kind::Warning);
}

// ---- Responsible for slaughter ----

bool AtivaResponsavelAbate(db::DataSet& Ordem, const std::string& TipoAbate, bool EdicaoResponsavel) {
    // For any slaughter type other than "T" there is no responsible party, and its three fields
    // are cleared if the row can be written. The return value tells whether the responsible party
    // applies.
    if (TipoAbate != "T") {
        if (OrdemEmEdicao(Ordem))
            for (const char* c : {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
                campo(Ordem, c).clear();
        return false;
    }
    // The rancher is proposed only while no responsible party is set, so a choice already made is
    // not replaced. The values are copied from the row, so the rancher must have been resolved
    // before.
    if (EdicaoResponsavel && OrdemEmEdicao(Ordem) && campo(Ordem, "ID_ENTIDADE_RESPONSAVEL_ABATE").isNull() &&
        CodigoInformado(campo(Ordem, "Código Pecuarista"))) {
        campo(Ordem, "ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(campo(Ordem, "ID_ENTIDADE_PROPRIETARIO").value());
        campo(Ordem, "CODIGO_RESPONSAVEL_ABATE").setValue(campo(Ordem, "Código Pecuarista").value());
        campo(Ordem, "RESPONSAVEL_ABATE").setValue(campo(Ordem, "Pecuarista").value());
    }
    return true;
}

void SaidaResponsavelAbate(db::DataSet& Ordem) {
    EditaOrdem(Ordem);
    db::Field& codigo = campo(Ordem, "CODIGO_RESPONSAVEL_ABATE");
    // The code is tested as text, so "0" is not blank here and goes on to the lookup, unlike in
    // the rules that use CodigoInformado.
    if (codigo.asString().find_first_not_of(' ') == std::string::npos) {
        campo(Ordem, "ID_ENTIDADE_RESPONSAVEL_ABATE").clear();
        campo(Ordem, "RESPONSAVEL_ABATE").clear();
        return;
    }
    const std::optional<EntidadeCadastro> responsavel = EntidadePorCodigo(codigo.value());
    // Code, key and name are cleared before the throw, so the row is consistent when the message
    // appears.
    if (!responsavel || responsavel->IdEntidade == 0) {
        campo(Ordem, "RESPONSAVEL_ABATE").clear();
        codigo.clear();
        campo(Ordem, "ID_ENTIDADE_RESPONSAVEL_ABATE").clear();
        throw Refusal("Responsável não encontrado, ou não cadastrado", Kind::Warning);
    }
    campo(Ordem, "ID_ENTIDADE_RESPONSAVEL_ABATE").setAsFloat(responsavel->IdEntidade);
    if (EntidadeAtiva(campo(Ordem, "ID_ENTIDADE_PROPRIETARIO").asFloat()) == 0) {
        throw Refusal(kPecuaristaInativo);
    }
    campo(Ordem, "RESPONSAVEL_ABATE").setAsString(responsavel->Nome);
}

// ---- Receiving rancher and property ----

Saida SaidaPecuaristaReceb(db::DataSet& Ordem, const TiposEntidade& Tipos) {
    EditaOrdem(Ordem);
    db::Field& codigo = campo(Ordem, "CODIGO_ENTIDADE_RECEB");
    std::optional<EntidadeCadastro> pecuarista;
    const Saida s = validaProprietario(Ordem, "CODIGO_ENTIDADE_RECEB", "ID_ENTIDADE_PROPRIETARIO_RECEB",
                                       "NOME_ENTIDADE_RECEB", Tipos, pecuarista);
    // validaProprietario does not touch the key when the code is null, so it is cleared here along
    // with the name. In this case s is already an acceptance and can be returned as it is.
    if (!CodigoInformado(codigo)) {
        campo(Ordem, "NOME_ENTIDADE_RECEB").clear();
        campo(Ordem, "ID_ENTIDADE_PROPRIETARIO_RECEB").clear();
    }
    return s;
}

Saida SaidaPropriedadeReceb(db::DataSet& Ordem) {
    EditaOrdem(Ordem);
    db::Field& propriedade = campo(Ordem, "ID_PROPRIEDADE_RURAL_RECEB");
    if (!CodigoInformado(propriedade)) {
        campo(Ordem, "DESC_PROPRIEDADE_RECEBIMENTO").clear();
        return Saida::Aceita;
    }
    // Checked against the receiving owner and not the order's owner, so SaidaPecuaristaReceb has
    // to fill that key first. This rule sets only the description: distances and item prices
    // depend on the order's main property.
    if (auto r = RecusaPropriedade(campo(Ordem, "ID_ENTIDADE_PROPRIETARIO_RECEB").asFloat(), propriedade.asFloat()))
        return *r;
    if (auto r = RecusaPropriedadeBloqueada(propriedade.asFloat())) return *r;
    const db::Value descricao = BuscaCampo("orbek_pec.propriedade_rural", "descricao", "id_propriedade_rural", {},
                                           propriedade.value());
    campo(Ordem, "DESC_PROPRIEDADE_RECEBIMENTO").setValue(descricao);
    return Saida::Aceita;
}

// ---- Lookups ----

namespace {
// distinct is needed because the join repeats an entity that has more than one relationship row of
// this type. The type is passed on as a bound value next to the text.
PesquisaCabecalho entidadesDoTipo(double IdTipo, bool soPecuaristas) {
    std::string sql =
        "select distinct e.codigo_entidade as \"Entidade\", e.nome as \"Nome\", e.cpf_cnpj"
        "  from orbek_ven.entidade e"
        "  join orbek_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade"
        " where r.id_tipo_entidade = :ID_TIPO_ENTIDADE::double precision";
    // The leading blanks keep "and" apart from the cast that ends the text above.
    if (soPecuaristas) sql += "   and exists (select 1 from orbek_pec.pecuarista p where p.id_entidade = e.id_entidade)";
    return {sql, {{"ID_TIPO_ENTIDADE", IdTipo}}};
}
} // namespace

PesquisaCabecalho PesquisaAssessor(const TiposEntidade& Tipos) { return entidadesDoTipo(Tipos.Assessor, false); }
// Besides the owner relationship, the rancher must have a rancher record, which SaidaPecuarista
// reads for the social security and Funrural fields.
PesquisaCabecalho PesquisaPecuarista(const TiposEntidade& Tipos) { return entidadesDoTipo(Tipos.Proprietario, true); }

// Leaves out properties whose latest history entry is "B", with the same ordering as
// MotivoBloqueioPropriedade. The coalesce to a blank is what keeps properties without any history:
// comparing NULL with 'B' would drop them.
PesquisaCabecalho PesquisaPropriedade(double IdProprietario) {
    return {"select p.id_propriedade_rural as \"Propriedade Rural\", p.descricao as \"Descrição\", p.cep as \"Cep\","
            "       trim(coalesce(p.endereco, '') || ' ' || coalesce(p.numero, '')) as \"Endereço\","
            "       p.telefone as \"Telefone\""
            "  from orbek_pec.propriedade_rural p"
            " where p.id_entidade = :ID_ENTIDADE::double precision"
            "   and coalesce((select h.tipo from orbek_pec.historico_bloqueio_propriedade h"
            "                   where h.id_propriedade_rural = p.id_propriedade_rural"
            "                   order by h.data desc, h.id_historico_bloqueio_propriedade desc limit 1), ' ') <> 'B'",
            {{"ID_ENTIDADE", IdProprietario}}};
}

PesquisaCabecalho PesquisaTransportadora() {
    return {"select t.codigo_transportadora as \"Código\", t.razao_social as \"Razão Social\""
            "  from orbek_ven.transportadora t",
            {}};
}

PesquisaCabecalho PesquisaProcedencia() {
    return {"select d.sigla as \"Sigla\", d.descricao as \"Descrição\" from orbek_pec.destino_abate d"
            " where d.tipo_destino = 'P' and coalesce(d.ativo, 1) = 1",
            {}};
}

// Takes any active entity, with no relationship type required, just as SaidaResponsavelAbate does
// not ask for one.
PesquisaCabecalho PesquisaResponsavelAbate() {
    return {"select distinct e.codigo_entidade as \"Entidade\", e.nome as \"Nome\", e.cpf_cnpj"
            "  from orbek_ven.entidade e where e.ativa = 1",
            {}};
}

// Returns bare text, so the caller binds :WordSearch. The value is compared with the name in
// capitals through like, so it must be in capitals and bring its own wildcards: "%SILVA%" finds
// the text anywhere, "SILVA" only a name that is exactly that. Dismissed employees are left out.
std::string SqlPesquisaComprador() {
    return "/*PRG #1754*/ select f.nome as \"Nome\", f.codigo_funcionario as \"Código\""
           "  from orbek_rh.funcionario f"
           "  left join orbek_ven.entidade e on e.id_entidade = f.id_entidade"
           " where f.data_demissao is null and upper(f.nome) like :WordSearch"
           " order by f.nome";
}

} // namespace orbek
