// The incoming note screen's payables ("&Vencimentos"), settlements ("Acerto") and promissory notes.
#include "payables/u_nota_entrada_detalhe.h"

#include "forms/u_pesquisa_global5.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "payables/nota_entrada_promissoria.h"
#include "payables/nota_entrada_vencimentos.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_dialogos.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

// Sets a field of a row when its statement has it.
void vnPoe(db::DataSet& d, const char* Campo, const db::Value& Valor) {
    // A column missing from the statement is passed over silently, so a misspelt name leaves its
    // field unset without an error.
    if (db::Field* f = d.FindField(Campo)) f->setValue(Valor);
}

// The issuers of plain promissory notes: entities of the relationship type :TIPO.
const char* const kVnSqlEmitente =
    "select /*PRG# 3337*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.cpf_cnpj"
    "  from orbek_ven.entidade e"
    "  join orbek_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade"
    " where r.id_tipo_entidade = :TIPO::double precision";

} // namespace

// Wires the title and settlement lists to their statements, row events, grids and buttons. The
// title grid, its buttons, the promissory buttons and TS_Acerto must already exist, because they
// are used here; the settlement buttons and grid are created here.
void TF_NotaEntradaDetalhe::criaVencimentos() {
    // ---- Titles of the note ----
    Q_Titulo_Pagar.setName("Q_Titulo_Pagar");
    Q_Titulo_Pagar.SQL().setText(SqlTitulosNota());
    // Rows of this list are written through the statements of UpdTitulo_Pagar, so a column added
    // to the select also needs its place there to be stored.
    Q_Titulo_Pagar.setCachedUpdates(true);
    PreparaAtualizacaoTitulosNota(UpdTitulo_Pagar);
    Q_Titulo_Pagar.setUpdateObject(&UpdTitulo_Pagar);
    DS_Titulo_Pagar.setDataSet(&Q_Titulo_Pagar);
    DBGrid_Titulos->setDataSource(&DS_Titulo_Pagar);
    // The grid only shows titles; changes go through the commands, which apply the checks a cell
    // edit would skip.
    DBGrid_Titulos->setReadOnly(true);
    DBGrid_Titulos->addColumn(QStringLiteral("DATA_VENCIMENTO"), u("Vencimento"), 80);
    DBGrid_Titulos->addColumn(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), u("Número"), 80);
    DBGrid_Titulos->addColumn(QStringLiteral("VALOR_TITULO"), u("Valor"), 100)->displayFormat =
        QStringLiteral("##,###,##0.00");
    DBGrid_Titulos->OnDblClick = [this](QObject*) { ModificaVencimento(); };
    B_IncluiVencimento->OnClick = [this](QObject*) { IncluiVencimento(); };
    B_ModificaVencimento->OnClick = [this](QObject*) { ModificaVencimento(); };
    B_ExcluiVencimento->OnClick = [this](QObject*) { ExcluiVencimento(); };
    B_Promissoria->OnClick = [this](QObject*) { ImprimePromissoria(false); };
    B_PromissoriaImprime->OnClick = [this](QObject*) { ImprimePromissoria(true); };

    // The promissory buttons follow the result of each opening, so a command that adds or removes
    // titles has to reopen the list for them to be right.
    Q_Titulo_Pagar.AfterOpen = [this](db::DataSet& t) {
        B_Promissoria->setEnabled(!t.IsEmpty());
        B_PromissoriaImprime->setEnabled(!t.IsEmpty());
    };
    DS_Titulo_Pagar.OnStateChange = [this](db::DataSource&) { verifica_qryTituloPagar(); };
    // Defaults for a title inserted directly in this list. IncluiVencimento inserts into the
    // payables list's query instead and sets its own values there, so a default changed here does
    // not reach that path.
    Q_Titulo_Pagar.OnNewRecord = [this](db::DataSet& t) {
        db::Query& n = nota();
        t["SEQUENCIAL_TITULO_PAGAR"].setAsFloat(ProximaSequencia("orbek_fin.SQ_TITULO_PAGAR"));
        // The link is set only when the note already has a positive sequence; otherwise the field
        // stays empty instead of pointing at note 0.
        if (n["SEQUENCIAL_NOTA_ENTRADA"].asFloat() > 0) t["SEQUENCIAL_NOTA_ENTRADA"].setValue(n["SEQUENCIAL_NOTA_ENTRADA"].value());
        const db::Value empresa = n["CODIGO_EMPRESA"].value();
        const db::Value razaoEmpresa = BuscaCampo("orbek_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, empresa);
        t["CODIGO_EMPRESA"].setValue(empresa);
        t["CODIGO_EMPRESA_LOCAL"].setValue(empresa);
        t["RAZAO_SOCIAL_EMPRESA"].setValue(razaoEmpresa);
        t["RAZAO_SOCIAL_LOCAL"].setValue(razaoEmpresa);
        t["CODIGO_FORNECEDOR"].setValue(n["CODIGO_FORNECEDOR"].value());
        t["RAZAO_SOCIAL_FORNECEDOR"].setValue(n["RAZAO_SOCIAL_FORNECEDOR"].value());
        // The title is issued on the note's entry date, not on its emission date; IncluiVencimento
        // does the same.
        t["DATA_EMISSAO"].setValue(n["DATA_ENTRADA"].value());
        t["CODIGO_USUARIO"].setAsFloat(CodigoUsuarioBanco());
        t["USUARIO_CRIACAO"].setAsString(UsuarioBanco());
        t["MODALIDADE_PAGAMENTO"].setAsString("00");
        t["CODIGO_INDICE"].setValue(n["CODIGO_INDICE"].value());
        t["DESCRICAO_INDICE"].setValue(n["DESCRICAO_INDICE"].value());
        t["ORIGEM"].setAsString("D");
        const std::string numero = db::formatFloat(n["NOTA_ENTRADA"].asFloat());
        // A note covering a range shows both ends: note 1500 with complement 1503 becomes "1500 a
        // 1503", and without a complement just "1500". The bank number below takes only the first
        // number.
        t["NUMERO_TITULO"].setAsString(n["NUMERO_COMPLEMENTO"].isNull()
                                           ? numero
                                           : numero + " a " + db::formatFloat(n["NUMERO_COMPLEMENTO"].asFloat()));
        t["NUMERO_TITULO_BANCO"].setAsString(numero);
        // Holds the value IncluiVencimento last looked up for the supplier; this event does not
        // look it up itself.
        t["CODIGO_EMPENHO"].setValue(empenho_fornecedor);
        t["NOTA_ENTRADA"].setValue(n["NOTA_ENTRADA"].value());
        db::Query e;
        // The sort puts the species whose code equals the note's first and the others after it by
        // sequence, so one query gives the match or, failing that, the species with the lowest
        // sequence. A null species on the note compares as no match and also gets the fallback.
        e.SQL().setText("select /*PRG# 3337*/ sequencial_especie_titulo, codigo_especie from orbek_fin.especie_titulo"
                        " order by case when codigo_especie = :especie::varchar then 0 else 1 end,"
                        " sequencial_especie_titulo limit 1");
        e.ParamByName("especie").setValue(n["ESPECIE"].value());
        e.Open();
        // With no species registered at all, both fields stay unset.
        if (!e.IsEmpty()) {
            t["SEQUENCIAL_ESPECIE_TITULO"].setValue(e["SEQUENCIAL_ESPECIE_TITULO"].value());
            t["CODIGO_ESPECIE"].setValue(e["CODIGO_ESPECIE"].value());
        }
    };
    Q_Titulo_Pagar.BeforePost = [](db::DataSet& t) {
        // The company is looked up again by its own code under the permission condition, so the
        // code that is posted comes from a company this user may use.
        t["CODIGO_EMPRESA"].setValue(BuscaCampo("orbek_fis.empresa", "CODIGO_EMPRESA", "CODIGO_EMPRESA",
                                                "orbek.permissao_empresa(codigo_empresa) = 1",
                                                t["CODIGO_EMPRESA"].value()));
        // The sequence is derived again from the code on every post, so a species code changed
        // after the insert also changes the stored key.
        t["SEQUENCIAL_ESPECIE_TITULO"].setValue(BuscaCampo("orbek_fin.especie_titulo", "SEQUENCIAL_ESPECIE_TITULO",
                                                           "CODIGO_ESPECIE", {}, t["CODIGO_ESPECIE"].value()));
        DigitosBancoFornecedor(t);
    };
    Q_Titulo_Pagar.AfterPost = [this](db::DataSet& t) {
        // Runs after the post, when the row holds its final values. The entry date is then checked
        // again, because the first title of a note fixes it.
        AtualizaBancoFornecedor(t);
        verifica_qryTituloPagar();
    };

    // ---- Settlements of the note ----
    Q_Acerto.setName("Q_Acerto");
    // The order and the rural property are inner joins, so a settlement lacking either is not
    // listed; owner and note are left joins and may be missing. Only situation 'C' is read, the
    // same value OnNewRecord writes, so a new settlement is still there when the list is reopened.
    Q_Acerto.SQL().setText(
        "select distinct /*PRG# 3337*/ a.id_acerto, a.id_ordem_compra_gado, e.codigo_entidade, e.nome as proprietario,"
        "       a.data, a.usuario, a.id_propriedade_rural, p.inscricao_produtor, p.descricao,"
        "       a.sequencial_nota_entrada, n.nota_entrada, a.valor_bruto, a.icms_origem, a.aliquota_funrural,"
        "       a.valor_adiantamento, a.valor_funrural, a.valor_liquido, a.valor_despesas, a.encerrado,"
        "       a.valor_liquido as \"Valor Total\", a.situacao_acerto, a.cancelado,"
        "       substr(a.nota_fiscal_produtor, 1, 250) as nota_fiscal_produtor, a.cidade_icms, a.data_icms,"
        "       a.especie_icms"
        "  from orbek_pec.acerto a"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado"
        "  join orbek_pec.propriedade_rural p on p.id_propriedade_rural = a.id_propriedade_rural"
        "  left join orbek_ven.entidade e on e.id_entidade = p.id_entidade"
        "  left join orbek_mat.nota_entrada n on n.sequencial_nota_entrada = a.sequencial_nota_entrada"
        " where a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA::double precision and a.situacao_acerto = 'C'"
        " order by a.id_acerto");
    Q_Acerto.setCachedUpdates(true);
    {
        // One list of columns feeds the insert names, the insert values and the update, which
        // keeps the three in step. For "valor_bruto" the loop appends ", valor_bruto", ",
        // :valor_bruto" and ", valor_bruto = :valor_bruto". The leading commas need the fixed
        // columns in front of them.
        static const char* const kColunas[] = {"valor_bruto", "icms_origem", "aliquota_funrural", "valor_funrural",
                                               "valor_adiantamento", "valor_liquido", "valor_despesas",
                                               "nota_fiscal_produtor", "cidade_icms", "data_icms", "especie_icms"};
        std::string nomes, valores, sets = "data = :data, usuario = :usuario, id_propriedade_rural = :id_propriedade_rural";
        for (const char* c : kColunas) {
            nomes += std::string(", ") + c;
            valores += std::string(", :") + c;
            sets += std::string(", ") + c + " = :" + c;
        }
        UpdAcerto.InsertSQL().setText(
            "insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural,"
            " sequencial_nota_entrada, situacao_acerto" + nomes + ") values (:id_acerto, :id_ordem_compra_gado, :data,"
            " :usuario, :id_propriedade_rural, :sequencial_nota_entrada, :situacao_acerto" + valores + ")");
        // The update leaves the purchase order, the note and the situation alone: they are written
        // only by the insert. The row is found by the key it had when it was read.
        UpdAcerto.ModifySQL().setText("update orbek_pec.acerto set " + sets + " where id_acerto = :OLD_id_acerto");
        UpdAcerto.DeleteSQL().setText("delete from orbek_pec.acerto where id_acerto = :OLD_id_acerto");
    }
    Q_Acerto.setUpdateObject(&UpdAcerto);
    DS_Acerto.setDataSet(&Q_Acerto);
    Q_Acerto.OnNewRecord = [this](db::DataSet& a) {
        db::Query& n = nota();
        a["ID_ACERTO"].setAsFloat(ProximaSequencia("orbek_pec.SQ_ACERTO"));
        // Date of the server, without the time, so the clock of the workstation does not matter.
        a["DATA"].setValue(db::Value(DataHoraServidor().date()));
        a["USUARIO"].setAsString(UsuarioBanco());
        a["SEQUENCIAL_NOTA_ENTRADA"].setValue(n["SEQUENCIAL_NOTA_ENTRADA"].value());
        a["SITUACAO_ACERTO"].setAsString("C");
        a["VALOR_DESPESAS"].setAsFloat(0);
        a["ALIQUOTA_FUNRURAL"].setAsFloat(0);
        a["ID_PROPRIEDADE_RURAL"].setValue(n["ID_PROPRIEDADE_RURAL"].value());
        // DESCRICAO comes from the join, which a row not yet stored has not been through; it is
        // copied from the note so that the property's name shows at once.
        a["DESCRICAO"].setValue(n["Propriedade Rural"].value());
    };
    // Stored inside the dialog's save: the charges of a new settlement and the note's credit of
    // origin; a failure rolls the save back.
    Q_Acerto.AfterPost = [this](db::DataSet& a) {
        // The row is copied into a plain structure because both writes below work from the same
        // figures.
        AcertoNota acerto;
        acerto.IdAcerto = a["ID_ACERTO"].asFloat();
        acerto.Nota = a["SEQUENCIAL_NOTA_ENTRADA"].asFloat();
        acerto.Ordem = a["ID_ORDEM_COMPRA_GADO"].asFloat();
        acerto.Propriedade = a["ID_PROPRIEDADE_RURAL"].asFloat();
        acerto.Entidade = a["CODIGO_ENTIDADE"].asFloat();
        acerto.ValorAdiantamento = a["VALOR_ADIANTAMENTO"].asFloat();
        acerto.ValorFunrural = a["VALOR_FUNRURAL"].asFloat();
        acerto.NotasProdutor = a["NOTA_FISCAL_PRODUTOR"].asString();
        // Charges are written only for a settlement just added; ComandoAcerto sets the flag before
        // the dialog opens. A changed settlement skips this step but still updates the ICMS of
        // origin below.
        if (novo_acerto) {
            db::Value adiantamento, funrural;
            // Both commitments stay null when the incoming-note list is not open or its parameters
            // have no row, and the charges are still written with those nulls.
            if (F_NotaEntrada && F_NotaEntrada->Q_Parametros.Active() && !F_NotaEntrada->Q_Parametros.IsEmpty()) {
                adiantamento = F_NotaEntrada->Q_Parametros["EMPENHO_ADIANTAMENTO"].value();
                funrural = F_NotaEntrada->Q_Parametros["EMPENHO_FUNRURAL"].value();
            }
            GravaCobrancasAcerto(acerto, adiantamento, funrural);
        }
        // Done for new and changed settlements alike, since either can alter the ICMS of origin
        // the note carries.
        GravaIcmsOrigemNota(acerto.Nota, IcmsOrigemAcerto(acerto));
    };
    // The charges go before the settlement itself, while its ID can still be read from the row.
    Q_Acerto.BeforeDelete = [](db::DataSet& a) { ExcluiCobrancasAcerto(a["ID_ACERTO"].asFloat()); };

    auto* al = new QVBoxLayout(TS_Acerto);
    auto* barra = new QHBoxLayout;
    B_IncluiAcerto = new ui::SpeedButton(TS_Acerto, QStringLiteral("B_IncluiAcerto"), u("Inclui Item na Oferta"));
    B_AlteraAcerto = new ui::SpeedButton(TS_Acerto, QStringLiteral("B_AlteraAcerto"), u("Altera Item da Oferta"));
    B_ExcluiAcerto = new ui::SpeedButton(TS_Acerto, QStringLiteral("B_ExcluiAcerto"), u("Exclui Item da Oferta"));
    for (ui::SpeedButton* b : {B_IncluiAcerto, B_AlteraAcerto, B_ExcluiAcerto}) barra->addWidget(b);
    barra->addStretch();
    al->addLayout(barra);
    DBGrid_Acerto = new ui::DBGrid(TS_Acerto, QStringLiteral("DBGrid_Acerto"));
    DBGrid_Acerto->setDataSource(&DS_Acerto);
    DBGrid_Acerto->setReadOnly(true);
    DBGrid_Acerto->addColumn(QStringLiteral("DATA"), u("Data"), 80);
    DBGrid_Acerto->addColumn(QStringLiteral("PROPRIETARIO"), u("Pecuarista"), 220);
    DBGrid_Acerto->addColumn(QStringLiteral("INSCRICAO_PRODUTOR"), u("Inscrição Produtor"), 110);
    DBGrid_Acerto->addColumn(QStringLiteral("VALOR_LIQUIDO"), u("Valor Total"), 110)->displayFormat =
        QStringLiteral("#,###,###,##0.00");
    DBGrid_Acerto->addColumn(QStringLiteral("NOTA_ENTRADA"), u("Nota Entrada"), 90);
    al->addWidget(DBGrid_Acerto, 1);
    B_IncluiAcerto->OnClick = [this](QObject*) { ComandoAcerto(0); };
    B_AlteraAcerto->OnClick = [this](QObject*) { ComandoAcerto(1); };
    // Copies the handler, so this line must stay after the button's handler is assigned; a copy
    // taken earlier would be empty.
    DBGrid_Acerto->OnDblClick = B_AlteraAcerto->OnClick;
    B_ExcluiAcerto->OnClick = [this](QObject*) { ComandoAcerto(2); };
}

void TF_NotaEntradaDetalhe::AbreTitulosNota() {
    // Closed first so that the reopening runs the statement again: the commands change titles
    // through other queries, and this list would otherwise keep its old rows.
    Q_Titulo_Pagar.Close();
    Q_Titulo_Pagar.ParamByName("SEQUENCIAL_NOTA_ENTRADA").setAsInteger(
        static_cast<long long>(nota()["SEQUENCIAL_NOTA_ENTRADA"].asFloat()));
    Q_Titulo_Pagar.Open();
    verifica_qryTituloPagar();
}

void TF_NotaEntradaDetalhe::IncluiVencimento() {
    // The note is saved first, because the linked and covered values below are looked up by its
    // sequence and compared with its total.
    GravaEditando();
    db::Query& n = nota();
    const double total = n["VALOR_TOTAL"].asFloat();
    // An empty text means the inclusion is allowed; any other text is the reason, shown to the
    // user before anything is created.
    if (const std::string recusa = RecusaInclusaoVencimento(total, n["DATA_ENTRADA"].value()); !recusa.empty()) {
        ui::warning(u(recusa));
        return;
    }
    const double seq = n["SEQUENCIAL_NOTA_ENTRADA"].asFloat();
    // Looked up before any title is inserted, since the defaults of a new title read it.
    empenho_fornecedor = EmpenhoFornecedorNota(n["CGC_FORNECEDOR"].asString());
    // Advances are offered only while the note has value left to link: with a total of 1,000 and
    // 400 linked the dialog is prepared, with 1,000 linked it is skipped.
    if (total > ValorVinculadoNota(seq)) {
        auto* dialogo = ui::create<TF_NotaEntradaDetalheTituloAdiantamento>(this);
        dialogo->Nota = seq;
        dialogo->Fornecedor = n["CODIGO_FORNECEDOR"].asFloat();
        dialogo->ValorTotal = total;
        dialogo->Q_Titulo_Adiantamento.ParamByName("CGC").setValue(n["CGC_FORNECEDOR"].value());
        dialogo->Q_Titulo_Adiantamento.ParamByName("CODIGO_EMPRESA").setValue(n["CODIGO_EMPRESA"].value());
        try {
            dialogo->Q_Titulo_Adiantamento.Open();
            // The dialog appears only if the supplier has advances to choose from; otherwise the
            // command goes straight on to the remainder.
            if (!dialogo->Q_Titulo_Adiantamento.IsEmpty()) dialogo->ShowModal();
        } catch (...) {
            // Freed here on an error and below on the normal path, so the dialog does not outlive
            // the command either way.
            dialogo->Free();
            throw;
        }
        dialogo->Free();
    }
    // Worked out after the advance dialog, because titles linked there reduce what is left. When
    // nothing remains, no new title is started.
    const double restante = RestanteNota(total, ValorCobertoNota(seq));
    if (restante <= 0) return;

    auto* pagar = ui::create<TF_Titulo_Pagar>(this);
    // The guard is tied to this list until the function ends, so it also covers an exception on
    // the way.
    ListaTituloPagarComando libera{pagar};
    AbreTitulosComando(*pagar, db::Value(1.0), false);
    db::Query& t = pagar->Q_TituloPagar;
    pagar->titulo = true;
    t.Insert();
    const db::Value empresa = n["CODIGO_EMPRESA"].value();
    // These values are set after Insert, so they replace defaults the payables list gave the same
    // fields. The origin is "M" here, while a row inserted directly in Q_Titulo_Pagar gets "D".
    vnPoe(t, "SEQUENCIAL_NOTA_ENTRADA", db::Value(seq));
    vnPoe(t, "CODIGO_EMPRESA", empresa);
    vnPoe(t, "CODIGO_EMPRESA_LOCAL", empresa);
    vnPoe(t, "CODIGO_FORNECEDOR", n["CODIGO_FORNECEDOR"].value());
    vnPoe(t, "RAZAO_SOCIAL_FORNECEDOR", BuscaCampo("orbek_mat.fornecedor", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", {},
                                                   n["CODIGO_FORNECEDOR"].value()));
    vnPoe(t, "DATA_EMISSAO", n["DATA_ENTRADA"].value());
    vnPoe(t, "CODIGO_INDICE", db::Value(1.0));
    vnPoe(t, "ORIGEM", db::Value("M"));
    vnPoe(t, "NUMERO_TITULO_BANCO", db::Value("."));
    vnPoe(t, "NUMERO_TITULO", db::Value(NumeroTituloNota(seq, empresa.toDouble(), n["NUMERO_COMPLEMENTO"].value())));
    // The title starts with the whole remainder, not with the note's total, so advances already
    // linked are not charged twice.
    vnPoe(t, "VALOR", db::Value(restante));
    if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe) {
        d->AtivaOuDesativa = true;
        // The origin is locked so that the value set above stays as it is while the user fills in
        // the rest.
        ui::setDataReadOnly(d->RG_Origem, true);
        d->ShowModal();
    }
    AbreTitulosNota();
}

void TF_NotaEntradaDetalhe::ModificaVencimento() {
    if (!Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
    {
        // The inner block ends the guard's life before the titles are reopened below.
        auto* pagar = ui::create<TF_Titulo_Pagar>(this);
        ListaTituloPagarComando libera{pagar};
        // Taken before AbreTitulosComando, so it keeps the list's statement as it stood when the
        // list was created.
        pagar->SQL_INICIAL_Filtro = pagar->Q_TituloPagar.SQL().Text();
        AbreTitulosComando(*pagar, Q_Titulo_Pagar["SEQUENCIAL_TITULO_PAGAR"].value(), true);
        // The selected title exists in the note's list, so an empty result here means the payables
        // list does not show it to this user.
        if (pagar->Q_TituloPagar.IsEmpty()) {
            ui::information(u(kMsgSemDireitoAlterarVencimento));
        } else {
            if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe) {
                // Button, menu entry and shortcut for a new title are all turned off, because this
                // command is for the selected title only. This and the locks below come before the
                // Click that starts the edit.
                d->B_Novo->setEnabled(false);
                d->Novo1->setVisible(false);
                d->Novo1->setEnabled(false);
                d->Novo1->setShortcut(QKeySequence());
                ui::setDataReadOnly(d->RG_Origem, true);
                d->RG_Origem->setEnabled(false);
                d->v_nota_entrada_fechado = NotaFechadaParaTitulo(nota()["SITUACAO"].asString());
            }
            // Goes through the list's own change button instead of opening the detail directly, so
            // the checks behind that button also apply here.
            pagar->B_Altera->Click();
        }
    }
    AbreTitulosNota();
}

void TF_NotaEntradaDetalhe::ExcluiVencimento() {
    if (!Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
    // Taken once at the start, as both branches need the key of the title that was selected.
    const db::Value titulo = Q_Titulo_Pagar["SEQUENCIAL_TITULO_PAGAR"].value();
    // The origin decides: a title that exists independently of the note only loses its link and
    // remains in payables, while the others are really deleted.
    if (TituloSoDesvincula(Q_Titulo_Pagar["ORIGEM"].asString())) {
        DesvinculaTituloNota(nota()["SEQUENCIAL_NOTA_ENTRADA"].asFloat(), nota()["CODIGO_FORNECEDOR"].asFloat(),
                             titulo.toDouble());
    } else {
        auto* pagar = ui::create<TF_Titulo_Pagar>(this);
        ListaTituloPagarComando libera{pagar};
        AbreTitulosComando(*pagar, titulo, true);
        // The payables list serves only as the permission check; the deletion itself is handed the
        // note's own list, standing on the selected title.
        if (pagar->Q_TituloPagar.IsEmpty()) ui::information(u(kMsgSemDireitoExcluirVencimento));
        else if (TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe) d->ExcluiRegistro(Q_Titulo_Pagar);
    }
    AbreTitulosNota();
}

void TF_NotaEntradaDetalhe::ComandoAcerto(int Comando) {
    // Saved first so that the note's sequence, copied into a new settlement, belongs to a stored
    // note.
    GravaEditando();
    // The state of the include button governs all three commands, the double click included; while
    // it is disabled the list is only reread.
    if (B_IncluiAcerto->isEnabled()) {
        // Must be set before the dialog runs, because the post inside it reads the flag to decide
        // on the charges.
        novo_acerto = Comando == 0;
        ComandoRegistro(ui::create<TF_NotaEntradaAcerto>(this), Q_Acerto, Comando);
    }
    // Reread even after a cancelled command; this also fetches the joined columns, such as the
    // owner's name, for a new or changed row. The note parameter keeps its value.
    Q_Acerto.Close();
    Q_Acerto.Open();
}

void TF_NotaEntradaDetalhe::ImprimePromissoria(bool Rural) {
    // Prints the title the grid stands on, so without one there is nothing to print.
    if (!Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
    db::Query& n = nota();
    DadosPromissoria dados;
    if (!Rural) {
        // The relationship table refers to the entity type by its id, so the id is first looked up
        // from the type's code 7.
        const db::Value tipo = BuscaCampo("orbek_ven.tipo_entidade", "ID_TIPO_ENTIDADE", "CODIGO_TIPO_ENTIDADE", {},
                                          db::Value(7.0));
        // The search screen is created once without an owner and then reused, so it outlives this
        // note screen.
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
        const db::Value escolha = F_PesquisaGlobal5->Open(kVnSqlEmitente, 1, 2, 3, pgWordSearch, {}, {{"TIPO", tipo}});
        // Leaving the search without a choice ends the command before any preview.
        if (escolha.isNullOrEmpty()) return;
        db::Query e;
        // The coalesce calls keep a missing street or house number from making the whole address
        // null, and trim removes the space left over: "Rua A" with no number gives "Rua A".
        e.SQL().setText("select /*PRG# 3337*/ e.nome, e.cpf_cnpj,"
                        "       trim(coalesce(e.endereco, '') || ' ' || coalesce(e.numero, '')) as endereco"
                        "  from orbek_ven.entidade e where e.codigo_entidade = :entidade::double precision");
        e.ParamByName("entidade").setValue(escolha);
        e.Open();
        if (!e.IsEmpty()) {
            dados.Emitente = e["NOME"].asString();
            dados.CpfCnpjEmitente = e["CPF_CNPJ"].asString();
            dados.EnderecoEmitente = e["ENDERECO"].asString();
        }
    } else {
        // Cleared before the dialog so that a reference entered for an earlier printing is not
        // carried over.
        compra_ref.clear();
        // Both item lists are reread so that the quantities are the stored ones; this also puts
        // their cursors on the first row.
        for (db::Query* q : {&Q_ItemNota, &Q_ItemEspecieNota}) {
            q->Close();
            q->Open();
        }
        dados.TemItensMaterial = !Q_ItemNota.IsEmpty();
        if (dados.TemItensMaterial) {
            // Material items take precedence over species items. Quantity and unit come from the
            // first row alone, with no sum over the others.
            dados.Quantidade = Q_ItemNota["QUANTIDADE_TOTAL"].asFloat();
            dados.Unidade = Q_ItemNota["CODIGO_UNIDADE_MEDIDA"].asString();
        } else {
            // Species items are added up instead: rows of 10, 15 and 5 head give 30. The cursor
            // then returns to the first row, as the screen's own grid shows this list.
            for (Q_ItemEspecieNota.First(); !Q_ItemEspecieNota.Eof(); Q_ItemEspecieNota.Next())
                dados.Cabecas += Q_ItemEspecieNota["QUANTIDADE"].asFloat();
            Q_ItemEspecieNota.First();
        }
        auto* compra = ui::create<TF_NotaEntradaDetalheCompraReferente>(this);
        compra->ShowModal();
        compra->Free();
        // Read only after the dialog has closed, when the user's entry is complete.
        dados.CompraRef = compra_ref;
        // The logo belongs to the rural form only and is optional; without one the note is printed
        // with no logo.
        if (auto logo = LogotipoEmpresa()) dados.Logotipo = *logo;
    }
    LeEmpresaPromissoria(n["CODIGO_EMPRESA"].asFloat(), dados);
    db::Query& t = Q_Titulo_Pagar;
    // Value, dates and supplier come from the selected title, not from the incoming note, so a
    // note paid in several titles gives one promissory note for each printing.
    dados.Valor = t["VALOR"].asFloat();
    dados.Vencimento = t["DATA_VENCIMENTO"].asDateTime();
    dados.Emissao = t["DATA_EMISSAO"].asDateTime();
    dados.Fornecedor = t["RAZAO_SOCIAL_FORNECEDOR"].asString();
    dados.CgcFornecedor = t["CGC_FORNECEDOR"].asString();
    dados.NotaEntrada = db::formatFloat(t["NOTA_ENTRADA"].asFloat());
    MostraPreview(this, PromissoriaNotaEntrada(dados, Rural));
}

} // namespace orbek
