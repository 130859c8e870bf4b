// The items screen's "Devoluções" tab: devolution lines (head of a species, or an amount on a
// legal-entity settlement) added by typing into the grid and deleted one at a time, and the
// "Financeiro" treatment box above them. Saving or deleting a line writes the line, the header,
// the entry note, both devolution notes, the funds and the Funrural split as one unit: a failure
// leaves the database as it was.
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/consulta_acerto.h"
#include "settlement/nota_devolucao_regras.h"
#include "settlement/transacao_acerto.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QColor>
#include <QPalette>

#include <exception>
#include <string>

namespace orbek {

namespace {

using ui::u;

// Takes devolution lines from the grid and turns each one into a single database transaction. The
// dataset's events carry the work: BeforeInsert checks the company's set-up, AfterInsert fills the
// keys, leaving a column calculates or locks fields, and BeforePost validates. AfterPost and
// AfterDelete both end in gravaDevolucao, which reads the line's amount from vValorDevolucao, so
// that member must be set beforehand. Lines stay cached until gravaDevolucao applies them, and on
// failure it reads header and lines again. These constants are DBGrid5's column positions and must
// follow the grid's order.
constexpr int kColTipoDev = 0, kColEspecieDev = 1, kColDescricaoDev = 2, kColUnidadeDev = 3, kColQuantidadeDev = 4,
              kColUnitarioDev = 5, kColTotalDev = 6;

bool temLinhasDev(const db::Query& q) { return q.Active() && !q.IsEmpty(); }

const char* const kMsgDevValorPF =
    "Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!";
const char* const kMsgSemValorDevolver = "Atenção! Não existe valor para ser devolvido!";

// Throws from inside a dataset event, which stops the insert or post under way without cancelling
// the typed line. The descarta helper in BeforePost is the other way out: it drops the line.
[[noreturn]] void recusaDev(const std::string& Texto) { throw Refusal(Texto, Refusal::Kind::Warning, "Atenção"); }

} // namespace

void TF_ItemFaturamentoDetalhe::ligaDevolucoes() {
    Q_Devolucao.setName("Q_Devolucao");
    // The window sum puts the settlement's whole total on each row: lines of 300 and 200 both show
    // 500. The left joins keep a line whose species or unit is missing, and a missing unit reads
    // "Cabeças". The description columns are for display and do not appear in the insert and
    // update statements.
    Q_Devolucao.SQL().setText(
        "select d.id_acerto_devolucao, d.id_acerto, d.id_especie_gado, d.quantidade, d.valor_unitario, d.tipo,"
        " d.valor_total,"
        " sum(d.valor_total) over () as total_devolucao,"
        " e.descricao as descricao_especie,"
        " coalesce(um.descricao, 'Cabeças')::varchar(60) as descricao_unidade_medida,"
        " (case when d.tipo = 'C' then 'Unidade' else 'Valor' end)::varchar(10) as descricao_tipo"
        "  from orbek_pec.acerto_devolucao d"
        "  join orbek_pec.acerto a on a.id_acerto = d.id_acerto"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado"
        "  left join orbek_pec.parametros p on p.codigo_empresa = o.codigo_empresa"
        "  left join orbek_mat.unidade_medida um on um.codigo_unidade_medida = p.unidade_medida_nota_entrada"
        "  left join orbek_pec.especie_gado e on e.id_especie_gado = d.id_especie_gado"
        " where d.id_acerto = :ID_ACERTO::double precision order by d.id_acerto_devolucao");
    // Posting a line therefore only keeps it in memory. It reaches the table at ApplyUpdates
    // inside gravaDevolucao, in the same transaction as the header and the notes.
    Q_Devolucao.setCachedUpdates(true);
    UPD_Devolucao.InsertSQL().setText(
        "insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade,"
        " valor_unitario, tipo, valor_total)"
        " values (:ID_ACERTO_DEVOLUCAO, :ID_ACERTO, :ID_ESPECIE_GADO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO, :VALOR_TOTAL)");
    UPD_Devolucao.ModifySQL().setText(
        "update orbek_pec.acerto_devolucao set id_acerto_devolucao = :ID_ACERTO_DEVOLUCAO, id_acerto = :ID_ACERTO,"
        " id_especie_gado = :ID_ESPECIE_GADO, quantidade = :QUANTIDADE, valor_unitario = :VALOR_UNITARIO,"
        " tipo = :TIPO, valor_total = :VALOR_TOTAL where id_acerto_devolucao = :OLD_ID_ACERTO_DEVOLUCAO");
    UPD_Devolucao.DeleteSQL().setText(
        "delete from orbek_pec.acerto_devolucao where id_acerto_devolucao = :OLD_ID_ACERTO_DEVOLUCAO");
    Q_Devolucao.setUpdateObject(&UPD_Devolucao);
    DS_Devolucao.setDataSet(&Q_Devolucao);
    // Lines are never altered: typing into a saved line starts no edit.
    DS_Devolucao.setAutoEdit(false);
    DBGrid5->setDataSource(&DS_Devolucao);
    DBGrid5->setReadOnly(false);
    DBGrid5->setRowSelect(false);
    DBGrid5->column(kColTipoDev)->kind = ui::GridColumn::Kind::DropDown;
    // These two texts are compared literally when a column is left and when the line is posted,
    // and the query's case expression returns the same words. Changing one means changing them
    // all.
    DBGrid5->column(kColTipoDev)->pickList = QStringList{u("Unidade"), u("Valor")};
    DBGrid5->column(kColEspecieDev)->kind = ui::GridColumn::Kind::Button;
    DBGrid5->column(kColEspecieDev)->OnButtonClick = [this](QObject*) { PesquisaEspecieDevolucao(); };
    DBGrid5->column(kColDescricaoDev)->readOnly = true;
    DBGrid5->column(kColUnidadeDev)->fieldName = QStringLiteral("DESCRICAO_UNIDADE_MEDIDA");
    DBGrid5->column(kColUnidadeDev)->readOnly = true;
    // The total starts locked because a "Unidade" line calculates it; choosing "Valor" on a new
    // line unlocks it.
    DBGrid5->column(kColTotalDev)->readOnly = true;
    Q_Devolucao.AfterOpen = [this](db::DataSet& ds) {
        for (const char* campo : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat("##,###,##0.00");
        TravaFinanceiroDevolucao();
    };
    // The lock is checked again on scrolling as well as on opening, so the box follows lines that
    // come and go without the query being reopened.
    Q_Devolucao.AfterScroll = [this](db::DataSet&) { TravaFinanceiroDevolucao(); };
    Q_Devolucao.BeforeInsert = [this](db::DataSet& ds) { Q_DevolucaoBeforeInsert(ds); };
    Q_Devolucao.AfterInsert = [this](db::DataSet& ds) { Q_DevolucaoAfterInsert(ds); };
    Q_Devolucao.BeforePost = [this](db::DataSet& ds) { Q_DevolucaoBeforePost(ds); };
    Q_Devolucao.AfterPost = [this](db::DataSet& ds) { Q_DevolucaoAfterPost(ds); };
    Q_Devolucao.BeforeDelete = [this](db::DataSet& ds) { Q_DevolucaoBeforeDelete(ds); };
    Q_Devolucao.AfterDelete = [this](db::DataSet& ds) { Q_DevolucaoAfterDelete(ds); };
    DBGrid5->OnColExit = ui::handler(this, &TF_ItemFaturamentoDetalhe::DBGrid5ColExit);
    // Leaving the grid saves the line being typed, with all the checks of BeforePost. A line left
    // wholly blank is dropped there without a message.
    DBGrid5->OnExit = [this](QObject*) {
        if (Q_Devolucao.State() == db::DataSetState::Insert) Q_Devolucao.Post();
    };
    DBGrid5->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k != Qt::Key_F3) return;
        // Zero marks the key as used, so F3 gets no further handling after the search.
        k = 0;
        PesquisaEspecieDevolucao();
    };

    Q_DevolucaoFinanceiraDefault.setName("Q_DevolucaoFinanceiraDefault");
    // The treatments the company offers, and the settlement's own ("SD" when it has none).
    Q_DevolucaoFinanceiraDefault.SQL().setText(
        "select v.codigo, v.descricao from orbek_mat.v_devolucao_financeira_default v"
        "  left join orbek_mat.parametro_materiais pm on pm.codigo_empresa = :EMPRESA::double precision"
        " where (v.codigo = 'AB' and nvl(pm.abatimento_titulo_devolucao, 0) = 1)"
        "    or (v.codigo = 'AD' and nvl(pm.gera_adiantamento_devolucao, 0) = 1)"
        "    or (v.codigo = 'TR' and nvl(pm.gerar_titulo_receber, 0) = 1)"
        "    or (v.codigo = 'OC' and nvl(pm.gerar_ocorrencia, 0) = 1)"
        "    or v.codigo = coalesce(cast(:CODIGO as varchar(2)), 'SD')"
        " order by v.codigo");
    DS_DevolucaoFinanceiraDefault.setDataSet(&Q_DevolucaoFinanceiraDefault);
    cmbDevolucaoFinanceiraDefault->setListSource(&DS_DevolucaoFinanceiraDefault);

    SpeedButton13->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton13Click);
    SpeedButton14->OnClick = ui::handler(this, &TF_ItemFaturamentoDetalhe::SpeedButton14Click);
}

void TF_ItemFaturamentoDetalhe::AbreDevolucaoFinanceira() {
    const db::Value devolucao = acerto().FieldByName("DEVOLUCAO_FINANCEIRA").value();
    Q_DevolucaoFinanceiraDefault.Close();
    Q_DevolucaoFinanceiraDefault.ParamByName("EMPRESA").setAsFloat(empresa());
    // The query's own coalesce covers a null but not an empty text, so both are turned into "SD"
    // here.
    Q_DevolucaoFinanceiraDefault.ParamByName("CODIGO").setValue(devolucao.isNullOrEmpty() ? db::Value("SD") : devolucao);
    Q_DevolucaoFinanceiraDefault.Open();
}

// True for a legal-entity settlement, and for the other kind only when the company adds
// devolutions to the entry note. Without a settlement screen the parameter counts as 0. BeforePost
// uses the answer to decide whether the treatment must be filled in.
bool TF_ItemFaturamentoDetalhe::FinanceiroDevolucaoAplica() {
    TF_FaturamentoDetalhe* r = Registro();
    const double pj = acerto().FieldByName("ACERTO_PESSOA_JURIDICA").asFloat();
    const double soma = r ? db::NumeroOuZero(r->Q_Parametros, "SOMA_DEVOLUCAO_NOTA_ENTRADA") : 0;
    return pj == 1 || (pj == 0 && soma == 1);
}

void TF_ItemFaturamentoDetalhe::TravaFinanceiroDevolucao() {
    // The treatment cannot change while the settlement has devolution lines.
    const bool comLinhas = temLinhasDev(Q_Devolucao);
    cmbDevolucaoFinanceiraDefault->setEnabled(!comLinhas);
    QPalette p = cmbDevolucaoFinanceiraDefault->palette();
    // Uses the palette's button colour as background while locked, and white again once the last
    // line is gone.
    p.setColor(QPalette::Base, comLinhas ? cmbDevolucaoFinanceiraDefault->palette().color(QPalette::Button) : QColor(Qt::white));
    cmbDevolucaoFinanceiraDefault->setPalette(p);
}

// ---- Buttons ----

void TF_ItemFaturamentoDetalhe::SpeedButton13Click(QObject*) {
    if (!SpeedButton13->isEnabled()) return;
    if (AcertoJaEncerrado()) return;
    TF_FaturamentoDetalhe* r = Registro();
    const double idAcerto = acerto().FieldByName("ID_ACERTO").asFloat();
    if (r->TituloBaixadoAcerto(true, idAcerto)) return;
    if (!temLinhasDev(Q_NotaFiscalProdutor)) {
        ui::error(u("Necessário informar a nota fiscal do produtor antes de informar a devolução !"));
        return;
    }
    // Insert runs BeforeInsert and AfterInsert, so a missing set-up throws here and the focus
    // never moves to the grid. The cursor starts on the type because the type decides which other
    // columns can be typed.
    Q_Devolucao.Insert();
    DBGrid5->setFocus();
    DBGrid5->setSelectedIndex(kColTipoDev);
}

void TF_ItemFaturamentoDetalhe::SpeedButton14Click(QObject*) {
    if (!SpeedButton14->isEnabled()) return;
    if (AcertoJaEncerrado()) return;
    TF_FaturamentoDetalhe* r = Registro();
    const double idAcerto = acerto().FieldByName("ID_ACERTO").asFloat();
    if (r->TituloBaixadoAcerto(true, idAcerto)) return;
    if (!temLinhasDev(Q_Devolucao)) return;
    // The call runs the whole deletion: BeforeDelete may refuse it with Abort, and AfterDelete
    // saves it through gravaDevolucao. After a refusal or a failure the payment forms below are
    // not reopened from here.
    Q_Devolucao.Delete();
    Q_FormaPagamento.Close();
    Q_FormaPagamento.Open();
}

void TF_ItemFaturamentoDetalhe::PesquisaEspecieDevolucao() {
    // The column's button and F3 both come here, so the state and the column are checked in this
    // one place. A saved line cannot have its species replaced.
    if (Q_Devolucao.State() != db::DataSetState::Insert) return;
    if (DBGrid5->SelectedIndex() != kColEspecieDev || !F_PesquisaGlobal5) return;
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        "select id_especie_gado as \"Código\", descricao as \"Espécie\" from orbek_pec.especie_gado where ativo = 1", 1, 1,
        1, pgWordSearch);
    if (escolhido.isNull()) return;
    // Only the code is set; the description is looked up when the species column is left. A search
    // closed without a choice returned above and keeps the code already typed.
    Q_Devolucao.FieldByName("ID_ESPECIE_GADO").setValue(escolhido);
}

// ---- Insert ----

void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforeInsert(db::DataSet&) {
    db::Query p;
    AbreConsultaAcerto(p,
                       "select categoria_devolucao_entrada, categoria_devolucao_saida, natureza_dev_dentro_estado,"
                       " natureza_dev_fora_estado from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision",
                       {{"EMPRESA", db::Value(empresa())}});
    const std::pair<const char*, const char*> exigidos[] = {
        {"CATEGORIA_DEVOLUCAO_ENTRADA",
         "Categoria Devolução NF Entrada não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - Categoria."},
        {"CATEGORIA_DEVOLUCAO_SAIDA",
         "Categoria Devolução NF Saída não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - Categoria."},
        {"NATUREZA_DEV_DENTRO_ESTADO", "Natureza Operação Devolução Dentro Estado não parametrizada! Verifique em "
                                       "parâmetros Compra Gado Aba Faturamento - Natureza Operação."},
        {"NATUREZA_DEV_FORA_ESTADO", "Natureza Operação Devolução Fora Estado não parametrizada! Verifique em "
                                     "parâmetros Compra Gado Aba Faturamento - Natureza Operação."}};
    // A company with no parameter row at all is refused too, with the first message of the table.
    // The IsEmpty test comes first so that no field is read from an empty result.
    for (const auto& [campo, texto] : exigidos)
        if (p.IsEmpty() || p.FieldByName(campo).isNull()) recusaDev(texto);
    // The owner comes from the entry list's current row when that list is open and has the column.
    // If it gives 0, the purchase order is asked instead.
    double proprietario = 0;
    if (TF_FaturamentoEntrada* l = F_FaturamentoEntrada; l && temLinhasDev(l->MainTable))
        if (db::Field* f = l->MainTable.FindField("id_entidade_proprietario")) proprietario = f->asFloat();
    if (proprietario == 0)
        proprietario = NumeroConsultaAcerto("select id_entidade_proprietario from orbek_pec.ordem_compra_gado"
                                            " where id_ordem_compra_gado = :ORDEM::double precision",
                                            {{"ORDEM", db::Value(ordem())}});
    if (NumeroConsultaAcerto("select count(*) from orbek_fin.cliente where id_entidade = :ENTIDADE::double precision",
                             {{"ENTIDADE", db::Value(proprietario)}}) == 0)
        recusaDev("O Pecuarista precisa ser configurado como Cliente, Verifique o Cadastro de Entidades!");
    // The lots are tested only after AtivaQuery, the same order the advances button follows.
    AtivaQuery();
    if (Q_LotesAbatidos.IsEmpty()) recusaDev("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto.");
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterInsert(db::DataSet& ds) {
    // The key is set at once because the insert statement sends it as a parameter. A number taken
    // by a line that is later cancelled is not used again, so gaps in the keys are normal.
    ds.FieldByName("ID_ACERTO_DEVOLUCAO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO_DEVOLUCAO"));
    ds.FieldByName("ID_ACERTO").setValue(acerto().FieldByName("ID_ACERTO").value());
    db::Query um;
    AbreConsultaAcerto(um,
                       "select um.descricao from orbek_pec.parametros p"
                       "  join orbek_mat.unidade_medida um on um.codigo_unidade_medida = p.unidade_medida_nota_entrada"
                       " where p.codigo_empresa = :EMPRESA::double precision",
                       {{"EMPRESA", db::Value(empresa())}});
    const db::Value unidade = um.IsEmpty() ? db::Value() : um.FieldByName("DESCRICAO").value();
    // With no unit configured the field stays unset while typing; once saved and read back, the
    // query shows its default description.
    if (!unidade.isNullOrEmpty()) ds.FieldByName("DESCRICAO_UNIDADE_MEDIDA").setValue(unidade);
}

// ---- Typing ----

void TF_ItemFaturamentoDetalhe::DBGrid5ColExit(QObject*) {
    if (Q_Devolucao.State() != db::DataSetState::Insert) return;
    db::Query& a = acerto();
    const int coluna = DBGrid5->SelectedIndex();
    const bool valor = Q_Devolucao.FieldByName("DESCRICAO_TIPO").asString() == "Valor";
    if (coluna == kColTipoDev) {
        if (valor && a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 0) {
            ui::warning(u(kMsgDevValorPF), u("Atenção"));
            DBGrid5->setSelectedIndex(kColTipoDev);
            Abort();
        }
        // "Valor" locks species, quantity and unit price and opens the total; "Unidade" does the
        // reverse. The settings belong to the grid columns, not to the line, so they are set again
        // each time the type column is left.
        for (int c : {kColEspecieDev, kColQuantidadeDev, kColUnitarioDev}) DBGrid5->column(c)->readOnly = valor;
        DBGrid5->column(kColTotalDev)->readOnly = !valor;
        if (valor) {
            const double id = a.FieldByName("ID_ACERTO").asFloat();
            TF_FaturamentoDetalhe* r = Registro();
            const double notas = r->TotalNotasPessoaJuridica(id), bruto = a.FieldByName("VALOR_BRUTO").asFloat(),
                         funrural = ValorFunruralDestacado(id);
            // The proposal takes into account the devolutions already recorded, while the test
            // that follows looks at the notes, the gross value and the Funrural alone. If that
            // test finds nothing to return, the line is cancelled, together with the proposal just
            // written.
            Q_Devolucao.FieldByName("VALOR_TOTAL")
                .setAsFloat(PropostaDevolucaoValor(notas, bruto, funrural, r->ValorDevolucaoAcerto(id)));
            if (a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 1 && !ExisteValorDevolver(notas, bruto, funrural)) {
                ui::warning(u(kMsgSemValorDevolver), u("Atenção"));
                Q_Devolucao.Cancel();
                Abort();
            }
        }
        return;
    }
    if (!valor && (coluna == kColQuantidadeDev || coluna == kColUnitarioDev)) {
        const double qtd = Q_Devolucao.FieldByName("QUANTIDADE").asFloat(),
                     unit = Q_Devolucao.FieldByName("VALOR_UNITARIO").asFloat();
        // 12 heads at 150 give 1,800. It is calculated on leaving either column, so correcting one
        // of the two values refreshes the total.
        Q_Devolucao.FieldByName("VALOR_TOTAL").setAsFloat(unit * qtd);
        // A complete line moves straight on to the next one when the unit price is left. Going on
        // means posting the present line, so all three values must be non-zero before Append is
        // called.
        if (coluna == kColUnitarioDev && qtd != 0 && unit != 0 && Q_Devolucao.FieldByName("ID_ESPECIE_GADO").asFloat() != 0) {
            Q_Devolucao.Append();
            DBGrid5->setSelectedIndex(kColTipoDev);
        }
        return;
    }
    // The search offers active species only, but a code can also be typed by hand, so existence
    // and activity are checked here. A species whose active flag is null counts as inactive.
    if (coluna == kColEspecieDev && !Q_Devolucao.FieldByName("ID_ESPECIE_GADO").isNull()) {
        db::Query e;
        AbreConsultaAcerto(e,
                           "select descricao, nvl(ativo, 0) as ativo from orbek_pec.especie_gado"
                           " where id_especie_gado = :ESPECIE::double precision",
                           {{"ESPECIE", Q_Devolucao.FieldByName("ID_ESPECIE_GADO").value()}});
        if (e.IsEmpty()) {
            ui::warning(u("Espécie não Cadastrada!"), u("Atenção"));
            Abort();
        }
        if (e.FieldByName("ATIVO").asFloat() == 0) {
            ui::information(u("Atenção! Esta espécie " + e.FieldByName("DESCRICAO").asString() + " está inativado no sistema!"));
            Q_Devolucao.FieldByName("DESCRICAO_ESPECIE").clear();
            Abort();
        }
        Q_Devolucao.FieldByName("DESCRICAO_ESPECIE").setValue(e.FieldByName("DESCRICAO").value());
        // Moves the cursor to the description just filled in, the column next to the species.
        DBGrid5->setSelectedIndex(kColDescricaoDev);
    }
}

// ---- Saving a line ----

void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforePost(db::DataSet& ds) {
    db::Query& a = acerto();
    const bool pf = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 0;
    const auto voltaTipo = [this] { DBGrid5->setSelectedIndex(kColTipoDev); };
    // Abort raises, so nothing after a call to descarta runs. The cancel has to come first, or the
    // rejected line would stay in the grid waiting to be posted again.
    const auto descarta = [&ds] {
        ds.Cancel();
        Abort();
    };
    // Asked before anything else about the line, because the same header field is written back to
    // the settlement when the line is saved. The line is kept, so the user can fill in the box and
    // try again.
    if (FinanceiroDevolucaoAplica() && a.FieldByName("DEVOLUCAO_FINANCEIRA").asString().empty()) {
        ui::messageDlg(u("Atenção! É obrigatório informar o campo Financeiro. Por favor verifique!"), ui::MsgType::Error,
                       ui::mbOK, ui::mrNone, u("Atenção"));
        voltaTipo();
        Abort();
    }
    const bool unidade = ds.FieldByName("DESCRICAO_TIPO").asString() == "Unidade";
    // The table stores one letter, "C" for "Unidade" and "V" otherwise; the query's case
    // expression turns it back into the text.
    ds.FieldByName("TIPO").setAsString(unidade ? "C" : "V");
    if (pf && ds.FieldByName("DESCRICAO_TIPO").asString() == "Valor") {
        ui::warning(u(kMsgDevValorPF), u("Atenção"));
        voltaTipo();
        Abort();
    }
    const double id = a.FieldByName("ID_ACERTO").asFloat();
    if (ds.FieldByName("DESCRICAO_TIPO").asString() == "Valor") {
        // A value line has no quantity or price of its own, so whatever was typed before the type
        // was changed is wiped.
        ds.FieldByName("QUANTIDADE").setAsFloat(0);
        ds.FieldByName("VALOR_UNITARIO").setAsFloat(0);
        if (!ExisteValorDevolver(Registro()->TotalNotasPessoaJuridica(id), a.FieldByName("VALOR_BRUTO").asFloat(),
                                 ValorFunruralDestacado(id))) {
            ui::warning(u(kMsgSemValorDevolver), u("Atenção"));
            descarta();
        }
    }
    const double especie = ds.FieldByName("ID_ESPECIE_GADO").asFloat();
    // A line with no species and no amounts is the blank one that opens after a finished line. It
    // is dropped quietly, where the next test would show an error for it.
    if (especie == 0 && ds.FieldByName("QUANTIDADE").asFloat() == 0 && ds.FieldByName("VALOR_UNITARIO").asFloat() == 0 &&
        ds.FieldByName("VALOR_TOTAL").asFloat() == 0)
        descarta();
    if (especie == 0) recusaDev("Espécie não informada!");
    // The species has to appear on an item of the producer's notes for this purchase order. One
    // that was never received cannot be returned, so the line is dropped after the warning.
    if (NumeroConsultaAcerto("select count(*) from orbek_pec.nota_fiscal_produtor n"
                             "  join orbek_pec.item_nota_fiscal_produtor i on i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor"
                             " where n.id_ordem_compra_gado = :ORDEM::double precision"
                             "   and i.id_especie_gado = :ESPECIE::double precision",
                             {{"ORDEM", db::Value(ordem())}, {"ESPECIE", db::Value(especie)}}) == 0) {
        ui::warning(u("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!"), u("Atenção"));
        descarta();
    }
    if (unidade) {
        if (ds.FieldByName("QUANTIDADE").asFloat() <= 0) recusaDev("A Quantidade tem que ser maior que Zero");
        if (ds.FieldByName("VALOR_UNITARIO").asFloat() <= 0) recusaDev("O Valor Unitário tem que ser maior que Zero");
        // Calculated again at posting, so the stored total agrees with the final quantity and
        // price even if the last change did not pass through the column exit.
        ds.FieldByName("VALOR_TOTAL")
            .setAsFloat(ds.FieldByName("VALOR_UNITARIO").asFloat() * ds.FieldByName("QUANTIDADE").asFloat());
    }
    // The last test, reached by a line that is otherwise ready. The false stands for saving;
    // BeforeDelete asks the same question with true. A returned text is the reason for refusing.
    if (const auto bloqueio = BloqueioNotaDevolucao(id, false)) {
        ui::warning(u(*bloqueio), u("Atenção"));
        descarta();
    }
}

// Shared by saving and deleting, which differ in the sign of the amount, the payment-form clearing
// and the Funrural split. It expects the line to be posted or deleted in the cache already, and
// its amount to be in vValorDevolucao.
void TF_ItemFaturamentoDetalhe::gravaDevolucao(bool Exclusao) {
    TF_FaturamentoDetalhe* r = Registro();
    db::Query& a = acerto();
    const double idAcerto = a.FieldByName("ID_ACERTO").asFloat();
    const db::Value financeiro = a.FieldByName("DEVOLUCAO_FINANCEIRA").value();
    const bool pf = a.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat() == 0;
    const bool soma = pf && db::NumeroOuZero(r->Q_Parametros, "SOMA_DEVOLUCAO_NOTA_ENTRADA") == 1;
    // The situation is set to "A" for the length of the work, so the earlier value is kept here
    // and put back on success and on failure.
    const std::string situacao = r->situacao_acerto;
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    try {
        // The line, the header, the entry note, the devolution notes, the funds and the Funrural
        // split: all of it or none.
        EmTransacaoAcerto(Exclusao ? "exclui_devolucao" : "grava_devolucao", [&] {
            DesfazFundos();
            r->situacao_acerto = "A";
            // The line goes to the database before the entry note and the devolution notes are
            // processed, so that later steps in the transaction can find it there, or find it
            // gone.
            Q_Devolucao.ApplyUpdates();
            r->gerando_acerto = true;
            if (a.State() == db::DataSetState::Browse) a.Edit();
            if (soma) {
                const double sinal = Exclusao ? -1 : 1;
                // Only a settlement that is not a legal entity's, in a company that adds
                // devolutions to the entry note, changes its values here. With a gross of 10,000,
                // saving a line of 1,800 gives 11,800, and deleting that line brings it back to
                // 10,000. The net moves by the same amount.
                a.FieldByName("VALOR_BRUTO").setAsFloat(a.FieldByName("VALOR_BRUTO").asFloat() + sinal * vValorDevolucao);
                a.FieldByName("VALOR_LIQUIDO").setAsFloat(a.FieldByName("VALOR_LIQUIDO").asFloat() + sinal * vValorDevolucao);
            }
            if (!Exclusao) a.FieldByName("DEVOLUCAO_FINANCEIRA").setValue(financeiro);
            if (Exclusao && pf) {
                // The two package calls enclose this one update, so the header and the notes that
                // follow are written in the normal mode. The stored abatement is cleared because
                // it was based on the devolution being removed.
                banco.execute("call pkg_rpl.enable_replication_mode()");
                banco.execute("update orbek_pec.acerto_forma_pagamento set valor_abatimento_dev = null where id_acerto = $1",
                              {db::Value(idAcerto)});
                banco.execute("call pkg_rpl.disable_replication_mode()");
            }
            a.Post();
            a.ApplyUpdates();
            a.CommitUpdates();
            r->ProcessaNotaEntradaAcerto();
            r->GeraDevolucao();
            // The funds were undone at the start and are calculated only now, after the header and
            // both kinds of note have their new values.
            CalculaFundos();
            // The split runs when a line is saved; a deletion leaves it out.
            if (!Exclusao)
                banco.execute("call pkg_acerto.rateio_funrural_tributacao($1)", {db::Value(idAcerto)});
        });
    } catch (...) {
        // Taken first, because the clean-up below runs more queries and the caller must still
        // receive the original error.
        const std::exception_ptr falha = std::current_exception();
        r->gerando_acerto = false;
        r->situacao_acerto = situacao;
        // Nothing was written: the header, the lines and the notes are read again.
        if (Q_Devolucao.UpdatesPending()) Q_Devolucao.CancelUpdates();
        if (a.State() != db::DataSetState::Browse) a.Cancel();
        a.CancelUpdates();
        // If the failure came after the header's CommitUpdates, its dataset already treats the
        // undone values as saved. Reading it again is what brings back the database's figures;
        // Locate then returns to the same settlement before it goes into edit.
        r->AtivaQueryAcerto();
        a.Locate("ID_ACERTO", db::Value(idAcerto));
        if (a.Active() && !a.IsEmpty()) a.Edit();
        reabre(Q_Devolucao, "ID_ACERTO", db::Value(idAcerto));
        Q_FormaPagamento.Close();
        Q_FormaPagamento.Open();
        std::rethrow_exception(falha);
    }
    r->gerando_acerto = false;
    r->situacao_acerto = situacao;
    // Accepted only now that the transaction has succeeded. Doing this inside it would leave the
    // catch block nothing to cancel.
    Q_Devolucao.CommitUpdates();
    if (a.State() == db::DataSetState::Browse && !a.IsEmpty()) a.Edit();
    Q_OcorrenciaAcerto.Close();
    Q_OcorrenciaAcerto.Open();
    // Reading the lines again refreshes the joined descriptions and the total repeated on each
    // row, which the cached line does not have.
    reabre(Q_Devolucao, "ID_ACERTO", db::Value(idAcerto));
    Q_FormaPagamento.Close();
    Q_FormaPagamento.Open();
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterPost(db::DataSet& ds) {
    // The amount is taken from the line as posted, after BeforePost has recalculated it.
    vValorDevolucao = ds.FieldByName("VALOR_TOTAL").asFloat();
    gravaDevolucao(false);
}

// ---- Deleting a line ----

void TF_ItemFaturamentoDetalhe::Q_DevolucaoBeforeDelete(db::DataSet& ds) {
    if (const auto bloqueio = BloqueioNotaDevolucao(acerto().FieldByName("ID_ACERTO").asFloat(), true)) {
        ui::warning(u(*bloqueio), u("Atenção"));
        Abort();
    }
    // Read while the row still exists: by AfterDelete the current row is another one or none, and
    // gravaDevolucao needs this amount to take it off the header. A refusal above leaves both the
    // line and the member unchanged.
    vValorDevolucao = ds.FieldByName("VALOR_TOTAL").asFloat();
}

void TF_ItemFaturamentoDetalhe::Q_DevolucaoAfterDelete(db::DataSet&) { gravaDevolucao(true); }

} // namespace orbek
