/*
 * Holds one stand-alone note as a cached record and carries it from opening through numbering and
 * saving to printing. Events on the note query keep the shared state: opening binds company and
 * period, scrolling refreshes the button states that later decide how the note opens, and
 * inserting drops the remembered number. The save uses the last numbering result, so it depends on
 * which numbering call ran before it. Printing makes sure of the tax lines first, then fills a
 * shared IN-list and opens three read queries for a routine chosen by configuration.
 */
#include "outgoing/u_nota_avulsa.h"

#include "forms/rotinas_impressao_nota.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {
// The host constructed last is the one kept here. An older host destroyed later finds a different
// pointer and leaves it alone.
TF_Nota_Avulsa* existente = nullptr;
}

TF_Nota_Avulsa* F_Nota_Avulsa() { return existente; }

namespace {

// The lateral d takes the whole address from one source, decided by whether the property row
// exists, so a blank property field is not filled from the client. The 'EX' tests read d.uf as
// well: with a property in 'SP', the client's cgc is returned even if the client's own uf is 'EX'.
const char* const kSqlImpressaoNotas =
    "select n.sequencial_nota_saida, n.nota_saida, orbek_ven.codigo_natureza(n.sequencial_nota_saida) codigo_natureza,"
    "       orbek_ven.descricao_natureza(n.sequencial_nota_saida) descricao_natureza,"
    "       n.data_emissao, n.data_saida, cl.nome_cliente, cl.tipo_pessoa,"
    "       d.endereco, d.bairro, d.cidade,"
    "       case when d.uf = 'EX' then '' else d.uf end uf,"
    "       case when d.uf = 'EX' then '' else d.cep end cep,"
    "       case when d.uf = 'EX' then '' else cl.cgc end cgc,"
    "       case when d.uf = 'EX' then '' else cl.inscricao_estadual end inscricao_estadual,"
    "       n.observacoes, n.observacoes_corpo, n.observacoes_adicionais,"
    "       n.total_produtos, n.valor_ipi, n.desconto_valor, n.frete, n.despesas_acessorias, n.valor_total"
    "  from orbek_mat.nota_saida n"
    "  left join orbek_fin.cliente cl on cl.codigo_cliente = n.codigo_cliente"
    "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = n.id_propriedade_rural"
    "  cross join lateral (select"
    "       case when pr.id_propriedade_rural is null then trim(coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, ''))"
    "            else trim(coalesce(pr.endereco, '') || ' ' || coalesce(pr.numero, '')) end endereco,"
    "       case when pr.id_propriedade_rural is null then cl.bairro else pr.bairro end bairro,"
    "       case when pr.id_propriedade_rural is null then cl.cidade else pr.cidade end cidade,"
    "       case when pr.id_propriedade_rural is null then cl.uf else pr.uf end uf,"
    "       case when pr.id_propriedade_rural is null then cl.cep else pr.cep end cep) d"
    " where n.origem = 'M'"
    "   and n.sequencial_nota_saida in (select numero from orbek.clausula_in where chave = 3)"
    " order by n.sequencial_nota_saida";

// A code made only of digits loses its leading zeros and is padded to six: '0012' becomes '12',
// then '000012', while 'AB12' stays as typed. For the unit KG, in either case and with or without
// spaces around it, the quantity column carries the weight.
const char* const kSqlImpressaoItens =
    "select case when i.codigo_produto ~ '^[0-9]+$' then lpad(ltrim(i.codigo_produto, '0'), 6, '0')"
    "            else i.codigo_produto end codigo_produto,"
    "       i.codigo_unidade_medida,"
    "       case when upper(trim(coalesce(i.codigo_unidade_medida, ''))) = 'KG' then i.peso else i.quantidade end quantidade,"
    "       i.valor_unitario, i.valor_total, i.descricao"
    "  from orbek_mat.item_nota_servico i"
    " where i.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
    " order by i.sequencial_item_nota_servico";

// The ISS lines (tax type 11, taxed).
const char* const kSqlImpressaoIss =
    "select distinct trunc(t.codigo_natureza_operacao) codigo_natureza_operacao, t.base_calculo, t.aliquota,"
    "       t.imposto_debitado, substr(t.observacoes, 1, 20) observacoes"
    "  from orbek_fis.tributacao_saida t"
    " where t.sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA::double precision"
    "   and t.codigo_tipo_imposto = 11 and t.codigo_tipo_tributacao = 1"
    " order by 1, 2";

} // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(db::Database* Banco) {
    if (Banco) {
        Q_Nota_Saida.setDatabase(Banco);
        Q_NotaSaida.setDatabase(Banco);
        Q_Itens.setDatabase(Banco);
        Q_Tributacao.setDatabase(Banco);
    }
    Q_NotaSaida.SQL().setText(kSqlImpressaoNotas);
    Q_Itens.SQL().setText(kSqlImpressaoItens);
    Q_Tributacao.SQL().setText(kSqlImpressaoIss);
    Q_Nota_Saida.SQL().setText(SqlNotaAvulsa());
    Q_Nota_Saida.setCachedUpdates(true);
    PreparaUpdNotaSaida(Upd_Nota_Saida);
    Q_Nota_Saida.setUpdateObject(&Upd_Nota_Saida);
    DS_Nota_Saida.setDataSet(&Q_Nota_Saida);
    DS_Nota_Saida.setAutoEdit(false);
    // Runs at each Open, so a change to Empresa or the dates takes effect at the next one without
    // the caller binding anything. The SQL must therefore keep EMPRESA, DATA_INICIAL and
    // DATA_FINAL even when it is narrowed to one note.
    Q_Nota_Saida.BeforeOpen = [this](db::DataSet&) {
        ListaSituacoesNotaAvulsa(Situacoes);
        Q_Nota_Saida.ParamByName("EMPRESA").setAsFloat(Empresa);
        // An absent date is cleared rather than skipped, because the parameter could otherwise
        // still hold the bound of an earlier open.
        auto data = [this](const char* p, const std::optional<db::DateTime>& d) {
            if (d) Q_Nota_Saida.ParamByName(p).setValue(db::Value(*d));
            else Q_Nota_Saida.ParamByName(p).clear();
        };
        data("DATA_INICIAL", ADTDataInicial);
        data("DATA_FINAL", ADTDataFinal);
    };
    Q_Nota_Saida.AfterOpen = [this](db::DataSet&) {
        for (const char* c : {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
                              "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST"})
            if (db::Field* f = Q_Nota_Saida.FindField(c)) f->setDisplayFormat("##,###,##0.00");
        for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"})
            if (db::Field* f = Q_Nota_Saida.FindField(c)) f->setDisplayFormat("##,###,##0.000");
    };
    // ModoAbertura trusts Botoes to describe the current row, so the states have to be recomputed
    // on each move.
    Q_Nota_Saida.AfterScroll = [this](db::DataSet& d) {
        Botoes = BotoesParaNota(d);
        db::Field* iss = d.FindField("INCIDE_ISS");
        Incide_ISS = iss ? iss->asFloat() : 0;
    };
    Q_Nota_Saida.AfterInsert = [this](db::DataSet& d) {
        DefaultsNotaAvulsa(d, Empresa);
        // The remembered number belongs to the row numbered before. Grava hands the last one to
        // the save, so a new row must start with none.
        numerador_.Esquece();
    };
    existente = this;
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    // The QPointer turns null if the form was destroyed elsewhere, which prevents a second delete.
    if (detalhe_) delete detalhe_.data();
    if (existente == this) existente = nullptr;
}

// The form is created without a parent, so this host has to delete it. If it was destroyed
// meanwhile, the next call builds a new one; ask here again rather than keep the pointer.
TF_Nota_Avulsa_Detalhe* TF_Nota_Avulsa::Detalhe() {
    if (!detalhe_) detalhe_ = ui::create<TF_Nota_Avulsa_Detalhe>(nullptr, this);
    return detalhe_;
}

void TF_Nota_Avulsa::AbreNota(double CodigoEmpresa, double SequencialNotaSaida, bool ParaAbrir) {
    Empresa = CodigoEmpresa;
    // A fresh struct drops whatever boxes were set before. Company and situations must be in place
    // before Open, whose BeforeOpen handler reads them.
    Situacoes = SituacoesNotaAvulsa{};
    Situacoes.EmEmissao = ParaAbrir;
    Q_Nota_Saida.Close();
    // The narrowed text replaces the list's SQL and is not put back here, so later opens of this
    // host stay on one note.
    Q_Nota_Saida.SQL().setText(SqlNotaAvulsaUmaNota(SqlNotaAvulsa()));
    Q_Nota_Saida.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(SequencialNotaSaida);
    Q_Nota_Saida.Open();
}

// Situation "I" wins over everything else, including the user's right. Otherwise editing needs
// both the right and the row's button state: a transfer note with B_AlteraEnabled true but
// Botoes.Altera false gives ConsultaTransferencia.
TF_Nota_Avulsa::Abertura TF_Nota_Avulsa::ModoAbertura() {
    if (Q_Nota_Saida.FieldByName("SITUACAO").asString() == "I") return Abertura::SomenteLeitura;
    const bool altera = B_AlteraEnabled && Botoes.Altera;
    if (Q_Nota_Saida.FieldByName("TRANSFERENCIA").asFloat() != 1)
        return altera ? Abertura::Edicao : Abertura::Consulta;
    return altera ? Abertura::EdicaoTransferencia : Abertura::ConsultaTransferencia;
}

void TF_Nota_Avulsa::B_AlteraClick() {
    const Abertura modo = ModoAbertura();
    TF_Nota_Avulsa_Detalhe* d = Detalhe();
    // The same form serves one note after another, so the flag left by an earlier transfer note
    // must be reset.
    d->SomenteTransferencia = false;
    if (modo == Abertura::SomenteLeitura) {
        d->HabilitaTela(false);
        // Has to follow HabilitaTela(false), so that the exit button ends up enabled on the
        // otherwise disabled form.
        d->B_Sair->setEnabled(true);
        d->Novo1->setEnabled(false);
        d->Grava1->setEnabled(false);
        d->HabilitaMenus(false);
        d->MainTable = &Q_Nota_Saida;
        d->ShowModal();
        return;
    }
    // Switches everything back on even for consultation, since an issued note opened earlier may
    // have left the reused form disabled.
    if (modo == Abertura::Edicao || modo == Abertura::Consulta) {
        d->HabilitaTela(true);
        d->Novo1->setEnabled(true);
        d->Grava1->setEnabled(true);
        d->HabilitaMenus(true);
    } else {
        d->SomenteTransferencia = true;
        d->LiberaTransferencia();
    }
    if (modo == Abertura::Edicao || modo == Abertura::EdicaoTransferencia) d->AlteraRegistro(Q_Nota_Saida);
    else d->ConsultaRegistro(Q_Nota_Saida);
}

void TF_Nota_Avulsa::NumeraCategoria() {
    db::Field& categoria = Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Without a category the row keeps its present number and the numbering memory is untouched.
    if (categoria.isNull()) return;
    const NumeracaoNotaAvulsa n =
        numerador_.Numera(*Q_Nota_Saida.database(), categoria.asFloat(), Empresa,
                          Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), Contexto);
    AplicaNumeracao(Q_Nota_Saida, n);
}

void TF_Nota_Avulsa::RenumeraEspecieSerie(const std::string& EspecieInicial, const std::string& SerieInicial,
                                          double NotaInicial) {
    db::Query& n = Q_Nota_Saida;
    const auto r = orbek::RenumeraPorEspecieSerie(*n.database(), n.FieldByName("CODIGO_EMPRESA").asFloat(),
                                                  n.FieldByName("ESPECIE").asString(), n.FieldByName("SERIE").asString(),
                                                  EspecieInicial, SerieInicial);
    // An empty result means species and series are back at their initial values: a note that began
    // as 120 and was moved to another series gets 120 again. The numbering memory receives the
    // same result, so the save agrees with the number shown.
    n.FieldByName("NOTA_SAIDA").setAsFloat(r ? r->Numero : NotaInicial);
    numerador_.Renumera(r);
}

void TF_Nota_Avulsa::Grava() {
    GravaNotaAvulsa(Q_Nota_Saida, Contexto, numerador_.Ultima());
    // Reached only if the save did not throw, so a failed save does not count the note as saved.
    gravadas_.insert(Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
}

void TF_Nota_Avulsa::AbreTributacaoNota() {
    TF_Nota_Avulsa_Detalhe* d = Detalhe();
    const db::Value seq = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    d->Q_Tributacao.Close();
    d->Q_Tributacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
    d->Q_Tributacao.Open();
    // Generation is tried once, and only when no line exists, so existing lines are not generated
    // over. The query is reopened with the key already bound to pick up what was written.
    if (d->Q_Tributacao.IsEmpty() && CodigoPaisEmpresa(Q_Nota_Saida.FieldByName("CODIGO_EMPRESA").asFloat()) == 55) {
        db::Query q(*Q_Nota_Saida.database());
        AbreConsulta(q, "select pkg_tributacao_saida.gera_tributacao_nota_avulsa(:nota::double precision) feito",
                     {{"nota", seq}});
        d->Q_Tributacao.Close();
        d->Q_Tributacao.Open();
    }
}

void TF_Nota_Avulsa::ImprimeNota(textprint::TextPrinter* Impressora) {
    // Must come before AbreDadosImpressao: the ISS query opened there would miss tax lines
    // generated afterwards.
    AbreTributacaoNota();
    const db::Value nome = LeConfiguracao("IMPRIME_NOTA_SAIDA_AVULSA");
    AbreDadosImpressao();
    try {
        // A null configuration becomes an empty routine name. Only the loading error turns into a
        // message below; anything else the routine throws reaches the caller.
        ExecutaRotinaImpressao<TF_Nota_Avulsa*, textprint::TextPrinter*>(nome.isNull() ? std::string() : nome.toString(),
                                                                         this, Impressora);
    } catch (const ErroCarregandoDll&) {
        ui::error(ui::u("Não foi possível executar a impressão da nota!"));
    }
}

void TF_Nota_Avulsa::AbreDadosImpressao() {
    db::Database& banco = *Q_Nota_Saida.database();
    const db::Value seq = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // Key 3 is emptied first, otherwise notes from an earlier print would stay in the list and be
    // returned with this one. The list must be filled before Q_NotaSaida opens, as that query has
    // no key parameter of its own.
    LimpaClausulaIn(3, banco);
    InsereClausulaIn(3, std::vector<db::Value>{seq}, banco);
    Q_NotaSaida.Close();
    Q_NotaSaida.Open();
    for (db::Query* q : {&Q_Itens, &Q_Tributacao}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA").setValue(seq);
        q->Open();
    }
}

} // namespace orbek
