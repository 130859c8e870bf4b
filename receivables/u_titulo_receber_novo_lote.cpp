// The receivable list's batch actions and reports: the selection mark, the boleto batch, the
// inconsistency dialog, the CSV export, the reopening of a title and the one-title report that
// the approval stores.
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/db/transacao.h"
#include "platform/db/errors.h"
#include "platform/files/file_dialogs.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/items.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "receivables/telas_boleto_receber.h"
#include "receivables/titulo_receber_lote_regras.h"
#include "receivables/u_titulo_receber_inconsistencias.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "receivables/u_titulo_receber_relatorio.h"

#include <QFile>

namespace orbek {

namespace {

using ui::u;

// The three mark rules share one signature so that marcaTitulos can take whichever it needs as a
// function pointer. The argument is the row's current mark, which only the inverting rule reads.
double marcaLoteReceber(double) { return 1; }
double desmarcaLoteReceber(double) { return 0; }
// A value other than 0 counts as marked, so 1 turns into 0 and 0 turns into 1.
double inverteLoteReceber(double v) { return v == 0 ? 1 : 0; }

// A row of the grid as the batch reads it.
struct LinhaLoteReceber {
    // Kept as the raw field value because b_BoletoClick hands it back to Locate to find the row
    // again.
    db::Value chave;
    bool marcada = false;
    // True when QTDE_BOLETOS was 0 at the moment of reading. It is not refreshed when the batch
    // creates a boleto, and the batch relies on that to tell the new ones from the old.
    bool semBoleto = false;
};

// Copies what the batch needs out of the grid's dataset, so that later steps may move or
// reposition it freely. The walk leaves the cursor past the last row, and the caller has to place
// it again. A closed query gives an empty list, which b_BoletoClick treats as nothing selected.
std::vector<LinhaLoteReceber> linhasLoteReceber(db::Query& q) {
    std::vector<LinhaLoteReceber> r;
    if (!q.Active()) return r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q["CHAVE"].value(), q["check"].asFloat() == 1, q["QTDE_BOLETOS"].asFloat() == 0});
    return r;
}

QFont fonteRelatorioReceber(double pt, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// "Título a Receber Manual": label and value per line.
class RelatorioTituloReceberManual : public report::Report {
public:
    // Lays out the whole page once, before there is any data. The logo and the user label are
    // filled later by GeraRelatorio, which looks them up as "ppImage1" and "ppUsuario" and
    // dereferences the result at once, so a control renamed here must be renamed there too.
    RelatorioTituloReceberManual() {
        title = u("Título a Receber Manual");
        page = report::PageSetup::a4();
        page.margins = QMarginsF(10, 10, 10, 10);
        titleBand.height = 24;
        auto* logo = &titleBand.add<report::Image>(QStringLiteral("ppImage1"));
        logo->setGeometry(0, 0, 40, 14);
        texto(titleBand, "ppTitulo", "Título a Receber Manual", 60, 3, 110, 14, true);
        texto(titleBand, "ppUsuario", "Usuário: ", 60, 14, 110, 9, false);
        struct Linha {
            const char* rotulo;
            const char* campo;
            const char* formato;
        };
        // The order here is the printing order. Each campo has to be a column of the statement
        // that criaLote builds, and it also forms the names of the label and the field, so a
        // column can appear only once without repeating a control name.
        const Linha linhas[] = {{"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", ""},
                                {"Chave", "CHAVE", "0"},
                                {"Número", "NUMERO_TITULO", ""},
                                {"Empresa", "RAZAO_SOCIAL_EMPRESA", ""},
                                {"Espécie", "DESCRICAO_ESPECIE_TITULO", ""},
                                {"Cliente", "RAZAO_SOCIAL_CLIENTE", ""},
                                {"Emitente", "RAZAO_SOCIAL_EMITENTE", ""},
                                {"Agente", "RAZAO_SOCIAL_REPRESENTANTE", ""},
                                {"Conta Contábil", "DESCRICAO_EMPENHO", ""},
                                {"Banco", "NOME_BANCO", ""},
                                {"Conta Corrente", "NOME_CONTA_CORRENTE", ""},
                                {"Movimento", "DATA_EMISSAO", "dd/mm/yyyy"},
                                {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", "dd/mm/yyyy"},
                                {"Vencimento", "DATA_VENCIMENTO", "dd/mm/yyyy"},
                                {"Moeda", "DESCRICAO_INDICE", ""},
                                {"Valor", "VALOR", "##,##0.00"},
                                {"Multa", "MULTA", "##,##0.00"},
                                {"Mora Diária", "MORA_DIARIA", "##,##0.0000"},
                                {"Desconto", "DESCONTO", "##,##0.00"},
                                {"Abatimento", "ABATIMENTO", "##,##0.00"},
                                {"Valor Atualizado", "VALOR_ATUALIZADO", "##,##0.00"},
                                {"Criação", "CRIACAO", ""},
                                {"Observação", "OBSERVACAO", ""}};
        // Each line takes 6 and the band gets 2 spare: the 23 lines give 6 * 23 + 2 = 140, and the
        // last one starts at 1 + 22 * 6 = 133. The size comes from the array, so a new entry makes
        // the band grow by itself.
        detail.height = 6.0 * (sizeof linhas / sizeof linhas[0]) + 2;
        double y = 1;
        for (const Linha& l : linhas) {
            texto(detail, (std::string("ppRotulo_") + l.campo).c_str(), l.rotulo, 0, y, 40, 9, true);
            auto* f = &detail.add<report::DataField>(QStringLiteral("pp%1").arg(QLatin1String(l.campo)));
            f->field = QLatin1String(l.campo);
            f->displayFormat = QLatin1String(l.formato);
            f->setGeometry(42, y, 140, 4.5);
            f->font = fonteRelatorioReceber(9);
            // The discount shares its line with its limit date. The value field, first set 140
            // wide, is cut to 36 and ends at 78; the "% Até" label then runs from 80 to 100 and
            // the date from 102 to 132. Without the cut the value field would lie over both.
            if (std::string(l.campo) == "DESCONTO") {
                texto(detail, "ppAte", "%        Até", 80, y, 20, 9, false);
                auto* d = &detail.add<report::DataField>(QStringLiteral("ppDATA_DESCONTO"));
                d->field = QStringLiteral("DATA_DESCONTO");
                d->displayFormat = QStringLiteral("dd/mm/yyyy");
                d->setGeometry(102, y, 30, 4.5);
                d->font = fonteRelatorioReceber(9);
                f->setGeometry(42, y, 36, 4.5);
            }
            y += 6;
        }
        pageFooter.height = 6;
        texto(pageFooter, "ppSistema", "MARVOLEN Software", 0, 1, 50, 8, false);
        texto(pageFooter, "ppEmissao", "Emissão:", 80, 1, 15, 8, false);
        // The date and the page number are system items: the report engine supplies their content,
        // so no dataset column stands behind them.
        auto* quando = &pageFooter.add<report::SystemData>(QStringLiteral("ppDataHora"));
        quando->kind = report::SystemData::DateTime;
        quando->format = QStringLiteral("dd/mm/yyyy hh:nn");
        quando->setGeometry(96, 1, 35, 4);
        quando->font = fonteRelatorioReceber(8);
        texto(pageFooter, "ppRotuloPagina", "Página:", 160, 1, 12, 8, false);
        auto* pagina = &pageFooter.add<report::SystemData>(QStringLiteral("ppPagina"));
        pagina->kind = report::SystemData::PageNumber;
        pagina->setGeometry(173, 1, 15, 4);
        pagina->font = fonteRelatorioReceber(8);
    }

private:
    // Adds a label whose height follows the font, half the point size: 14 points give 7 and 9
    // points give 4.5. The caption goes through u() because it may carry accents, while the
    // control name is read as Latin-1 and should stay plain ASCII.
    static void texto(report::Band& b, const char* nome, const char* caption, double l, double t, double w, double pt,
                      bool negrito) {
        auto* x = &b.add<report::Label>(QLatin1String(nome));
        x->caption = u(caption);
        x->setGeometry(l, t, w, pt * 0.5);
        x->font = fonteRelatorioReceber(pt, negrito);
    }
};

} // namespace

// Prepares the one-title query and wires the batch controls. It has to run once, after the buttons
// and PopupMenu1 exist: a second call would append the statement to itself and add the menu item
// again.
void TF_Titulo_Receber_Novo::criaLote() {
    Q_RelatorioTituloReceber.setName("Q_RelatorioTituloReceber");
    // One row for the title in :chave, or none when the user lacks permission for its company. The
    // left joins keep a title whose optional references are missing; a label joined with || is
    // then null. The cfg subquery is an aggregate without grouping, so it yields exactly one row
    // and neither drops nor repeats the title. For a title in another currency, the open balance
    // is rounded to cents and multiplied by the index value on :hoje: with 1000 less 400 settled
    // and a rate of 5.25, valor_atualizado is 600 * 5.25 = 3150. Arquivo becomes a name such as
    // TR123_05032024_141502.
    const char* const sql[] = {
        "select t.sequencial_titulo_receber as chave, t.numero_titulo,",
        "       '(' || to_char(eo.codigo_empresa, 'FM00') || ') ' || eo.razao_social as razao_social_empresa_origem,",
        "       '(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social as razao_social_empresa,",
        "       et.codigo_especie || ' - ' || et.descricao as descricao_especie_titulo,",
        "       trunc(t.codigo_cliente)::bigint || ' - ' || c.nome_cliente as razao_social_cliente,",
        "       trunc(t.codigo_cliente_emitente)::bigint || ' - ' || em.nome_cliente as razao_social_emitente,",
        "       trunc(t.codigo_representante)::bigint || ' - ' || r.razao_social as razao_social_representante,",
        "       trunc(t.codigo_empenho)::bigint || ' - ' || ep.descricao as descricao_empenho,",
        "       trunc(t.codigo_banco)::bigint || ' - ' || b.nome_banco as nome_banco,",
        "       cc.numero_conta || ' - ' || cc.nome as nome_conta_corrente,",
        "       t.data_emissao, t.data_vencimento_original, t.data_vencimento, i.descricao as descricao_indice,",
        "       t.valor, t.multa, t.mora_diaria, t.desconto, t.data_desconto, t.abatimento,",
        "       (select n.cifra from orbek_fin.indice n where n.codigo_indice = cfg.moeda_nacional) as cifra_moeda_nacional,",
        "       case when t.codigo_indice is distinct from cfg.moeda_nacional",
        "            then round((t.valor - pkg_titulo_receber.valor_liquidado(t.sequencial_titulo_receber, :hoje::timestamp,",
        "                                                                   t.codigo_indice))::numeric, 2)::double precision",
        "                 * orbek_fin.valor_indice(t.codigo_indice, :hoje::timestamp)",
        "            else pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) end as valor_atualizado,",
        "       t.usuario_criacao || ' ' || to_char(t.data_criacao, 'dd/mm/yyyy hh24:mi:ss') as criacao, t.observacao,",
        "       'TR' || trunc(t.sequencial_titulo_receber)::bigint || '_' || to_char(localtimestamp, 'ddmmyyyy_hh24miss') as arquivo",
        "  from orbek_fin.titulo_receber t",
        "  join orbek_fis.empresa e on e.codigo_empresa = t.codigo_empresa",
        "  left join orbek_fis.empresa eo on eo.codigo_empresa = coalesce(t.codigo_empresa_local, t.codigo_empresa)",
        "  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = t.sequencial_especie_titulo",
        "  left join orbek_fin.cliente c on c.codigo_cliente = t.codigo_cliente",
        "  left join orbek_fin.cliente em on em.codigo_cliente = t.codigo_cliente_emitente",
        "  left join orbek_fin.representante r on r.codigo_representante = t.codigo_representante",
        "  left join orbek_ger.empenho ep on ep.codigo_empenho = t.codigo_empenho",
        "  left join orbek_fin.banco b on b.codigo_banco = t.codigo_banco",
        "  left join orbek_fin.conta_corrente cc on cc.sequencial_conta_corrente = t.sequencial_conta_corrente",
        "  left join orbek_fin.indice i on i.codigo_indice = t.codigo_indice",
        "  cross join (select max(moeda_nacional) as moeda_nacional from orbek.config_orbek) cfg",
        " where t.sequencial_titulo_receber = :chave::double precision",
        "   and orbek.permissao_empresa(t.codigo_empresa) = 1"};
    for (const char* l : sql) Q_RelatorioTituloReceber.SQL().Add(l);

    // The item is added here in code, so its pointer is valid only from this line on, and its
    // handler is attached below.
    Inconsistencias1 = PopupMenu1->addItem(QStringLiteral("Inconsistencias1"), u("Visualizar as inconsistências"));
    using T = TF_Titulo_Receber_Novo;
    btnSelecionarTodos->OnClick = ui::handler(this, &T::btnSelecionarTodosClick);
    btnDesmarcarTodos->OnClick = ui::handler(this, &T::btnDesmarcarTodosClick);
    btnInverterSelecao->OnClick = ui::handler(this, &T::btnInverterSelecaoClick);
    b_Boleto->OnClick = ui::handler(this, &T::b_BoletoClick);
    // The button is wired first and disabled afterwards; the hint tells the user why it cannot be
    // pressed.
    if (!TelasBoletoDisponiveis()) {
        // The batch would only record the refusal of the missing boleto screens on every title.
        b_Boleto->setEnabled(false);
        b_Boleto->setHint(u(kDicaBoletoIndisponivel));
    }
    b_exportar->OnClick = ui::handler(this, &T::b_exportarClick);
    // The menu item and the export button share one handler, so both follow the same checks.
    Permisses1->OnClick = ui::handler(this, &T::b_exportarClick);
    b_reabertura->OnClick = ui::handler(this, &T::b_reaberturaClick);
    Inconsistencias1->OnClick = ui::handler(this, &T::InconsistenciasClick);
}

// ---- Selection ----

void TF_Titulo_Receber_Novo::marcaTitulos(double (*Regra)(double)) {
    // Applies the given rule to the mark of every row in the list and returns to the row the user
    // was on. A closed or empty list is left alone, since there would be no row to bookmark or
    // edit.
    db::Query& q = Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) return;
    const db::Bookmark atual = q.GetBookmark();
    // Controls are off during the walk, so the grid does not follow the cursor row by row.
    q.DisableControls();
    struct Volta {
        db::Query& q;
        db::Bookmark b;
        // Runs on normal exit and when a post throws, so the controls cannot stay disabled. The
        // bookmark is tested first, because the row it points to may no longer be reachable.
        ~Volta() {
            if (q.Active() && q.BookmarkValid(b)) q.GotoBookmark(b);
            q.EnableControls();
        }
    } volta{q, atual};
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        // Raised before each post, so that whatever handles the post can tell a change of mark
        // from an edit of the title.
        vSelecao = true;
        // The rule receives the mark of this very row, which is what lets the inversion work row
        // by row.
        q["check"].setAsFloat(Regra(q["check"].asFloat()));
        q.Post();
    }
}

void TF_Titulo_Receber_Novo::btnSelecionarTodosClick(QObject*) { marcaTitulos(marcaLoteReceber); }
void TF_Titulo_Receber_Novo::btnDesmarcarTodosClick(QObject*) { marcaTitulos(desmarcaLoteReceber); }
void TF_Titulo_Receber_Novo::btnInverterSelecaoClick(QObject*) { marcaTitulos(inverteLoteReceber); }

// ---- Boleto batch ----

void TF_Titulo_Receber_Novo::InsereInconsistencia(double sequencial_titulo_receber, const std::string& msg) {
    InsereInconsistenciaReceber(sequencial_titulo_receber, msg);
}

void TF_Titulo_Receber_Novo::b_BoletoClick(QObject*) {
    // Splits the marked titles in two groups. Those without a boleto go to the detail form's
    // new-boleto button in one go; those that already have one are gone through here, one at a
    // time. With 5 marked and 2 of them lacking a boleto, BoletosNovos is 2 and the loop handles
    // the other 3.
    db::Query& q = Q_Titulo_Receber;
    // Read before the question and before any boleto is made, so both groups are fixed from here
    // on, whatever happens to the dataset.
    std::vector<LinhaLoteReceber> linhas = linhasLoteReceber(q);
    const int marcadas = static_cast<int>(std::count_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.marcada; }));
    if (marcadas == 0) {
        ui::warning(u("Nenhum título foi selecionado."));
        return;
    }
    if (ui::confirm(u(PerguntaBoletosSelecionados(marcadas))) != ui::mrYes) return;
    // Tested before the controls are disabled and before the guard exists, because the guard's
    // destructor dereferences this pointer.
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) return;
    q.DisableControls();
    struct Fim {
        TF_Titulo_Receber_Novo& l;
        TF_Titulo_Receber_Novo_Detalhe* d;
        // Runs on every way out, also after an exception. It lowers the flag on the detail form
        // and reopens the list, so that the grid shows the counts the batch has changed.
        ~Fim() {
            d->ImpressaoBoletoPelaTelaTituloReceber = false;
            try {
                // A pending edit is dropped before closing, so that the reload starts from a
                // dataset at rest. Errors are swallowed because an exception leaving a destructor
                // while another one is in flight would end the program.
                if (l.Q_Titulo_Receber.State() != db::DataSetState::Browse) l.Q_Titulo_Receber.Cancel();
                l.Q_Titulo_Receber.Close();
                l.Q_Titulo_Receber.Open();
            } catch (...) {
            }
            // Placed after the try block, so the controls come back even when the reload fails.
            l.Q_Titulo_Receber.EnableControls();
        }
    } fim{*this, d};
    BoletosNovos = static_cast<int>(std::count_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.marcada && l.semBoleto; }));
    d->vMostrouTelaImpressaoBoleto = false;
    d->vErroHomologacao = false;
    if (BoletosNovos > 0) {
        // The flag has to be up before FormShow and the click, since both run inside the detail
        // form and may consult it.
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->FormShow(this);
        // Cleared a second time, so that only what happens after FormShow decides whether the
        // divergence report is printed at the end.
        d->vErroHomologacao = false;
        d->btnNovoBoleto->Click();
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
    }
    // Raised again for the existing boletos, also when the first group was empty and the block
    // above did not run.
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    // The first group may have left the dataset in edit or insert mode; Locate below needs to move
    // away from that row.
    if (q.State() != db::DataSetState::Browse) q.Cancel();
    q.First();
    for (const LinhaLoteReceber& l : linhas) {
        // Titles that had no boleto at the reading are skipped even if they have one by now, so
        // none is handled twice.
        if (!l.marcada || l.semBoleto) continue;
        // The row may have left the list in the meantime; it is then passed over without a record.
        if (!q.Locate("CHAVE", l.chave)) continue;
        const double chave = l.chave.toDouble();
        try {
            // Comes before the checks, so that the messages recorded for this title below belong
            // to this run.
            LimpaInconsistenciasReceber(chave);
            // The order of the tests matters: the charge type comes first, so a title that fails
            // both tests gets only the first message.
            if (q["TIPO_COBRANCA"].asString() != "CO") {
                InsereInconsistencia(chave, "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
            } else if (!q["DATA_BAIXA"].isNull()) {
                InsereInconsistencia(chave, "Não é permitido gerar boleto de títulos liquidados!");
            } else if (d->vMostrouTelaImpressaoBoleto) {
                // Reached once the printing dialog has been shown in this batch: the remaining
                // titles go straight to print or view, according to ImprimeVisualiza, without
                // asking again.
                TelasBoleto().ImprimeBoletoGerado(this, true, q["CODIGO_EMPRESA"].asFloat(), chave, ImprimeVisualiza == "V");
            } else {
                std::unique_ptr<DialogoBoletoReceber> dlg = TelasBoleto().CriaDialogoBoleto(this);
                // The dialog is told about the list and the title before ShowModal, which returns
                // only when the user closes it.
                dlg->setImpressaoBoletoPelaTelaTituloReceber(true);
                dlg->setSequencialTitulo(chave);
                dlg->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                dlg->ShowModal();
                // Set only after the dialog has returned. If it throws, the flag stays down and
                // the next title opens the dialog again.
                d->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const SilentAbort&) {
            // Cancelling is recorded with its own text. Like the handler below, it keeps the
            // failure within one title, and the loop goes on to the next.
            InsereInconsistencia(chave, "Operação cancelada.");
        } catch (const std::exception& e) {
            InsereInconsistencia(chave, e.what());
        }
    }
    // Runs while the guard is still alive, so the list is reloaded only after this report.
    if (d->vErroHomologacao) TelasBoleto().ImprimeDivergenciaHomologacao(this);
}

void TF_Titulo_Receber_Novo::InconsistenciasClick(QObject*) {
    // Opens the inconsistency dialog for the current row. It does nothing unless the title has
    // GERADO equal to "Não" and at least one recorded inconsistency, so the menu item can be
    // chosen on any row.
    db::Query& q = Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) return;
    if (!(q["GERADO"].asString() == "Não" && q["QTDE_INCONSISTENCIAS"].asFloat() > 0)) return;
    auto* f = ui::create<TF_Titulo_Receber_Inconsistencias>(this);
    F_Titulo_Receber_Inconsistencias = f;
    struct Libera {
        TF_Titulo_Receber_Inconsistencias* f;
        // The global pointer is cleared before the form is freed, so that it does not point to a
        // released form. This also happens when ShowModal throws.
        ~Libera() {
            F_Titulo_Receber_Inconsistencias = nullptr;
            f->Free();
        }
    } libera{f};
    // The dialog must know its title before it is shown.
    f->SequencialTituloReceber = q["CHAVE"].asFloat();
    f->ShowModal();
}

// ---- Export ----

void TF_Titulo_Receber_Novo::b_exportarClick(QObject*) {
    files::SaveFileRequest pedido;
    pedido.title = u("Exportar");
    const QString nome = files::chooseSaveFile(pedido, this);
    // An empty name means that the user cancelled, so nothing is said; a name made only of blanks
    // was given and earns an error message.
    if (nome.isEmpty()) return;
    if (nome.trimmed().isEmpty()) {
        ui::error(u("ATENÇÃO: Escolha um arquivo de saída válido !"));
        return;
    }
    db::Query& q = Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) {
        ui::information(u("Não há dados para serem gerados !"));
        return;
    }
    const db::Bookmark atual = q.GetBookmark();
    q.DisableControls();
    struct Volta {
        db::Query& q;
        db::Bookmark b;
        // Brings the user back to the row in use before the export, also when writing the file
        // throws.
        ~Volta() {
            if (q.BookmarkValid(b)) q.GotoBookmark(b);
            q.EnableControls();
        }
    } volta{q, atual};
    // The chosen name passes through NomeArquivoExportacaoReceber first, so the file written may
    // be named differently from what was typed. The success message follows only if nothing was
    // thrown.
    GravaExportacaoReceber(q, NomeArquivoExportacaoReceber(nome.toStdString()));
    ui::information(u("Arquivo gerado !"));
}

// ---- Reopening ----

void TF_Titulo_Receber_Novo::b_reaberturaClick(QObject*) {
    // Prepares a new title as a copy of the current one and hands it to the detail form while
    // still unposted. The detail form is required from the start, since without it the inserted
    // row would have nobody to finish it.
    db::Query& q = Q_Titulo_Receber;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!q.Active() || q.IsEmpty() || !d) return;
    db::Query velho;
    velho.SQL().Add("select t.*, et.codigo_especie from orbek_fin.titulo_receber t");
    velho.SQL().Add("  left join orbek_fin.especie_titulo et on et.sequencial_especie_titulo = t.sequencial_especie_titulo");
    velho.SQL().Add(" where t.sequencial_titulo_receber = :chave::double precision");
    // Has to be read before Insert, which moves the list to a new row where CHAVE no longer holds
    // the old title's key.
    velho.ParamByName("chave").setValue(q["CHAVE"].value());
    velho.Open();
    // Checked before Insert as well, so a title deleted in the meantime leaves the list untouched.
    if (velho.IsEmpty()) return;
    q.Insert();
    // Title 123 is reopened as 123-1, and reopening that one gives 123-1-1.
    q["NUMERO_TITULO"].setAsString(velho["NUMERO_TITULO"].asString() + "-1");
    for (const char* c : {"SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO",
                          "DATA_VENCIMENTO_ORIGINAL", "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS",
                          "NUMERO_TITULO_BANCO", "CODIGO_EMPRESA_ORIGEM", "CODIGO_REPRESENTANTE", "COMISSAO",
                          "TERMO_RESPONSABILIDADE"})
        if (db::Field* f = q.FindField(c)) f->setValue(velho[c].value());
    if (!velho["DATA_DESCONTO"].isNull()) q["DATA_DESCONTO"].setValue(velho["DATA_DESCONTO"].value());
    // Ties the new title to the one it came from.
    q["SEQUENCIAL_TITULO_ANTERIOR"].setValue(velho["SEQUENCIAL_TITULO_RECEBER"].value());
    // The day comes from this machine's clock and has no time part. The same value serves for
    // reopening and issue.
    const QDate hoje = QDate::currentDate();
    const db::Value data(db::DateTime::fromDate(hoje.year(), hoje.month(), hoje.day()));
    q["DATA_REABERTURA"].setValue(data);
    q["DATA_EMISSAO"].setValue(data);
    q["ORIGEM"].setAsString("D");
    q["USUARIO_REABERTURA"].setAsString(std::to_string(CodigoUsuarioBanco()));
    // The new title belongs to the company in use now, whereas CODIGO_EMPRESA_ORIGEM was copied
    // from the old title above.
    q["CODIGO_EMPRESA"].setValue(EmpresaAtual());
    d->AlteraRegistro(q);
}

// ---- List report ----

void TF_Titulo_Receber_Novo::B_PrintClick(QObject*) {
    // Prints the rows the list currently holds. Only a closed query stops it; an empty list still
    // goes to the preview.
    db::Query& q = Q_Titulo_Receber;
    if (!q.Active()) return;
    TRelatorioTituloReceber ppRelatorio;
    ppRelatorio.Marcas(CheckBox1->Checked(), CheckBox2->Checked(), CheckBox3->Checked());
    ppRelatorio.Empresa(DBLookupComboBox1->currentText());
    try {
        // The logo is optional: a failure to load it leaves the picture blank and the report goes
        // on.
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa()) ppRelatorio.Logotipo(*logo);
    } catch (...) {
    }
    ppRelatorio.Usuario(QString::fromStdString(UsuarioBanco()));
    q.DisableControls();
    struct Solta {
        db::Query& q;
        ~Solta() { q.EnableControls(); }
    } solta{q};
    // A grid sort reopens the query first, so that the report follows it.
    if (!ordenacao_.empty()) {
        q.Close();
        q.Open();
    }
    MostraPreview(this, report::generateOver(ppRelatorio, q));
}

// ---- One-title report ----

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, db::DateTime Data, double Chave) {
    // Builds the report for one title and then either shows or stores it. With GeraArquivo 0 it
    // previews and tells the user when there is no row; with 1 it stores a PDF and stays silent;
    // another value previews without that message.
    db::Query& r = Q_RelatorioTituloReceber;
    // Closed first so that the new parameters take effect on Open. The date matters for titles
    // outside the national currency, whose balance and index value are taken at :hoje.
    r.Close();
    r.ParamByName("chave").setAsFloat(Chave);
    r.ParamByName("hoje").setValue(db::Value(Data));
    r.Open();
    if (r.IsEmpty()) {
        if (GeraArquivo == 0) ui::information(u("Não Existe dados para ser impresso."));
        return;
    }
    RelatorioTituloReceberManual relatorio;
    try {
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa())
            relatorio.find<report::Image>(QStringLiteral("ppImage1"))->image = *logo;
    } catch (...) {
    }
    relatorio.find<report::Label>(QStringLiteral("ppUsuario"))->caption = u("Usuário: " + UsuarioBanco());
    std::shared_ptr<report::Document> documento = report::generateOver(relatorio, r);
    if (GeraArquivo != 1) {
        MostraPreview(this, documento);
        return;
    }
    // The PDF lives in a private temporary folder only while it is stored.
    ArquivoTemporarioReceber arquivo(r["ARQUIVO"].asString() + ".PDF");
    report::writePdf(*documento, QString::fromStdString(arquivo.Caminho()));
    // Declared after arquivo and so destroyed before it, which closes the file before the
    // temporary one goes away.
    QFile f(QString::fromStdString(arquivo.Caminho()));
    if (!f.open(QIODevice::ReadOnly)) throw Refusal("Não foi possível ler o arquivo " + arquivo.Nome() + ".");
    // The bytes are in memory before the transaction starts, so the transaction covers nothing but
    // the write.
    const QByteArray bytes = f.readAll();
    // Keeps one attachment per title: a second approval replaces the name and the PDF in the
    // existing row. The conflict clause depends on a unique constraint or index over
    // sequencial_titulo_receber.
    db::EmTransacao(*r.database(), "titulo_receber", [&] {
        db::Query grava;
        grava.SQL().Add("insert into orbek_fin.titulo_receber_anexo (id_titulo_receber_anexo, sequencial_titulo_receber,");
        grava.SQL().Add("       nome_relatorio, relatorio_aprovacao)");
        grava.SQL().Add("values (nextval('orbek_fin.sq_titulo_receber_anexo'), :chave::double precision, :nome::varchar, :pdf)");
        grava.SQL().Add("on conflict (sequencial_titulo_receber) do update");
        grava.SQL().Add("   set nome_relatorio = excluded.nome_relatorio, relatorio_aprovacao = excluded.relatorio_aprovacao");
        grava.ParamByName("chave").setAsFloat(Chave);
        grava.ParamByName("nome").setAsString(arquivo.Nome());
        grava.ParamByName("pdf").setAsBytes(db::Bytes(bytes.begin(), bytes.end()));
        grava.ExecSQL();
    });
}

} // namespace orbek
