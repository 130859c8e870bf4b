// The invoiced notes' "&Nota Fiscal" and "&Duplicata": the walk over the selected notes that fills
// the print lists, the comparison of an order's value with its titles, the first form number, and
// the three outcomes (the electronic-note generator, the report of the notes without fiscal
// validity, the configured print routine); the duplicates go to their configured routine.
#include "invoicing/notes/u_nota_faturada_impressao.h"

#include "edoc/nfe/nfe_txt_tela.h"
#include "forms/rotinas_impressao_nota.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QString>

#include <cmath>
#include <memory>

namespace orbek {

namespace {


// Keys and note numbers are held as doubles. Writing them with no decimals gives 1000000 as plain
// digits, where default stream formatting would give 1e+06 and spoil an IN-list or a title number.
std::string inteiro(double v) { return db::fixedNumber(v, 0); }

// Money for the dialogs: thousands grouped and two decimals, so 0.5 keeps its leading zero and its
// second decimal.
std::string valorFormatado(double v) { return report::formatFloat(v, QStringLiteral("###,###,##0.00")).toStdString(); }


} // namespace

// The caller must have put the suggested number in v_numero_aux first. Clearing ok keeps an
// earlier answer from counting for this print.
void TF_Numero_Nota::FormShow() {
    Numero = tela_.v_numero_aux;
    ok = 0;
}

void TF_Numero_Nota::BitBtnOkClick() {
    tela_.v_aux = inteiro(Numero);
    ok = 1;
}

// Cancel also leaves a valid number in v_aux, so the caller's number check passes and only ok
// stops the print. With 1251 suggested, cancelling gives "1251" and ok 0.
void TF_Numero_Nota::BitBtnCancelClick() {
    tela_.v_aux = inteiro(Numero);
    ok = 0;
}

void TF_Numero_Nota::ShowModal() {
    FormShow();
    // A handler has to call BitBtnOkClick or BitBtnCancelClick itself. If it calls neither, ok
    // stays 0 and v_aux keeps the text it had before.
    if (tela_.MostraNumeroNota) {
        tela_.MostraNumeroNota(*this);
        return;
    }
    QString texto = ui::u(inteiro(Numero));
    if (ui::inputQuery(ui::u(Caption), ui::u(Rotulo), texto)) {
        // The edit holds what was typed; a text that is no number reaches v_aux as it is.
        tela_.v_aux = texto.trimmed().toStdString();
        // Set for unreadable text as well; b_imprime_notaClick parses v_aux and refuses it there.
        ok = 1;
    } else {
        // What was typed is dropped: the box never changes Numero, so v_aux receives the suggested
        // number.
        BitBtnCancelClick();
    }
}

void MontaMensagemValorDivergente(TF_Faturamento_Mensagem& m, double Pedido, double ValorPedido, double ValorTitulos,
                                  bool Travar) {
    m.Label1 = "O Valor do Pedido " + inteiro(Pedido) + " (R$ " + valorFormatado(ValorPedido) + ") não confere ";
    m.Label2 = "com o valor do Título (R$ " + valorFormatado(ValorTitulos) + (Travar ? ")!" : ")! Deseja continuar?");
    // A lock hides "&Sim" and leaves a single button, moved to 240 and named "&Sair". Without it
    // the user chooses, and "&Não" stands at 320 in red.
    m.SimVisivel = !Travar;
    m.NaoCaption = Travar ? "&Sair" : "&Não";
    m.NaoLeft = Travar ? 240 : 320;
    m.NaoVermelho = !Travar;
    // Starts as a refusal, so closing the dialog without an answer does not continue the print.
    m.confirma = false;
}

// Walks the selection to fill the print lists and compare values, then settles the form number,
// and only then prints. The checks come first so that a refusal or a "no" leaves before anything
// is generated. The screen's lists are filled for the print routines to read, and the closing
// reload shows what they changed.
void TelaNotaFaturada::b_imprime_notaClick() {
    // The current row must be one of the selected notes because, after the walk, the series and
    // species for the form number are read from it.
    if (Selecionadas.empty() || !Selecionadas.count(NotaAtual())) {
        throw Refusal("ATENÇÃO: É necessário selecionar a(s) nota(s) !", Refusal::Kind::Information);
    }
    // The text list, the rows under key 0, the generator's list and the flag are all emptied
    // before the walk; otherwise notes of an earlier click would be printed again.
    clausula_in.clear();
    LimpaClausulaIn(0, banco_);
    nronf.clear();
    doc_sem_validade_fiscal = false;
    abreParametros();
    const double posicao = NotaAtual();
    {
        // The block ends before the form number dialog, so the list's display is back by then. The
        // early return and an exception inside the walk resume it too.
        ExibicaoSuspensa exibicao(Q_Nota_Fiscal);
        for (double s : Selecionadas) {
            // A selected key that can't be found in the list is passed over, not treated as an
            // error.
            if (!VaiPara(s)) continue;
            const db::Query& n = Q_Nota_Fiscal;
            const std::string situacao = n.FieldByName("descricao_situacao").asString();
            // Cancelled and denied notes enter no list and skip the value comparison.
            if (situacao == "Cancelada" || situacao == "Denegada") continue;
            const bool frig = FrigorificoAtual();
            // Only keys this screen reads from its own list reach the IN-list and clausula_in: whole
            // numbers, written as digits.
            const double chave = std::floor(s);
            // The selection travels in one of two ways: as rows under key 0 of the work table, or
            // as text in clausula_in, where keys 15 and 18 become "15,18".
            if (frig) InsereClausulaIn(0, std::vector<db::Value>{db::Value(chave)}, banco_);
            else clausula_in += (clausula_in.empty() ? "" : ",") + inteiro(chave);
            const double semValidade = n.FieldByName("gera_doc_sem_validade_fiscal").asFloat();
            if (utiliza_nfe == 1) {
                // In environment 2 every note goes to the generator, whatever its category. In
                // environment 1 a note whose category flag is 0 goes to the generator, and one
                // with flag 1 only raises the flag for the separate document.
                if (tipo_ambiente == 2 || (tipo_ambiente == 1 && semValidade == 0)) nronf.push_back(chave);
                else if (tipo_ambiente == 1 && semValidade == 1) doc_sem_validade_fiscal = true;
            }
            if (frig && n.FieldByName("codigo_pais").asFloat() == 55 && n.FieldByName("operacao_pedido").asString() != "B" &&
                n.FieldByName("existe_titulo").asFloat() != 0) {
                const double pedido = n.FieldByName("sequencial_pedido").asFloat();
                db::Query Q_ConferePedido(banco_), Q_ConfereTitulo(banco_);
                // An order can have several notes; the one with the lowest key supplies the value.
                // No note at all counts as 0.
                Q_ConferePedido.SQL().setText(
                    "select coalesce(valor_total, 0) as valor_1 from orbek_mat.nota_saida where sequencial_pedido = :pedido"
                    " order by sequencial_nota_saida limit 1");
                Q_ConferePedido.ParamByName("pedido").setAsFloat(pedido);
                Q_ConferePedido.Open();
                // The titles are chosen with IN and not with a join, so a title of 500 linked to
                // the order by two rows adds 500, not 1000. The sum returns one row even without
                // titles, which is why only the other query is tested for being empty.
                Q_ConfereTitulo.SQL().setText(
                    "select coalesce(sum(t.valor), 0) as valor_1 from orbek_fin.titulo_receber t"
                    " where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber"
                    " from orbek_fin.relacionamento_titulo_receber r where r.sequencial_pedido = :pedido)");
                Q_ConfereTitulo.ParamByName("pedido").setAsFloat(pedido);
                Q_ConfereTitulo.Open();
                const double vPedido = Q_ConferePedido.IsEmpty() ? 0 : Q_ConferePedido.FieldByName("valor_1").asFloat();
                const double vTitulo = Q_ConfereTitulo.FieldByName("valor_1").asFloat();
                // Compared to the cent: both are money.
                if (std::llround(vPedido * 100) != std::llround(vTitulo * 100)) {
                    TF_Faturamento_Mensagem m;
                    MontaMensagemValorDivergente(m, pedido, vPedido, vTitulo, travar_fat_valor_divergente == 1);
                    if (MostraMensagemFaturamento) {
                        MostraMensagemFaturamento(m);
                    } else if (m.SimVisivel) {
                        m.confirma = ui::confirm(ui::u(m.Label1 + "\n" + m.Label2)) == ui::mrYes;
                    } else {
                        ui::warning(ui::u(m.Label1 + "\n" + m.Label2));
                        m.confirma = false;
                    }
                    // A lock leaves no way on, whatever the dialog was answered.
                    if (!m.confirma || !m.SimVisivel) {
                        // One refused order ends the whole print, not just its own note. The
                        // cursor goes back to the user's row first.
                        VaiPara(posicao);
                        return;
                    }
                }
            }
        }
        // Done while the display is still suspended, so the user doesn't see the list jump.
        VaiPara(posicao);
    }
    // The generator's list holds 200 notes: a larger selection is refused before anything is sent.
    if (nronf.size() > kMaximoNotasNFe) {
        // The count is kept because the list is emptied before the message is written.
        const std::size_t n = nronf.size();
        nronf.clear();
        throw Refusal("Foram selecionadas " + std::to_string(n) + " notas para a NF-e; selecione no máximo " +
                          std::to_string(kMaximoNotasNFe) + " notas por impressão. Nada foi enviado.",
                      Refusal::Kind::Information);
    }
    TF_Numero_Nota F_Numero_Nota(*this);
    // Decides two things: where the suggested number comes from, and whether the configured print
    // routine runs. In environment 2 both the generator and that routine run.
    const bool semNfeOuHomologacao = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
    if (controla_formulario > 0) {
        const double empresa = contexto_.EmpresaAtual();
        if (semNfeOuHomologacao) {
            if (FrigorificoAtual()) {
                // One above the highest number of the same company, series and species, so 1250
                // suggests 1251. "is not distinct from" lets an empty series match an empty
                // series; with "=" a null would match nothing and the suggestion would fall back
                // to 1.
                v_numero_aux = valor("select coalesce(max(nota_saida), 0) + 1 from orbek_mat.nota_saida"
                                     " where codigo_empresa = :p1 and serie is not distinct from :p2"
                                     " and especie is not distinct from :p3",
                                     {db::Value(empresa), Q_Nota_Fiscal.FieldByName("serie_categoria").value(),
                                      Q_Nota_Fiscal.FieldByName("especie_categoria").value()})
                                   .toDouble();
            } else {
                // The company's counter holds the number last written by marcaImpressa; a company
                // without a row starts at 1.
                v_numero_aux = valor("select coalesce(max(sequencia_nota), 0) + 1 from orbek_mat.nota_saida_sequencia"
                                     " where codigo_empresa = :p1",
                                     {db::Value(empresa)})
                                   .toDouble();
            }
        } else {
            v_numero_aux = valor("select orbek_mat.gerar_numero_nfe(:p1::double precision, 'NS')", {db::Value(empresa)})
                               .toDouble();
        }
        F_Numero_Nota.ShowModal();
        bool numero = false;
        const double lido = QString::fromStdString(v_aux).trimmed().toDouble(&numero);
        if (!numero || !std::isfinite(lido)) {
            ui::warning(ui::u("Número Inválido!"));
            return;
        }
        numero_nota_inicial = lido;
        if (semNfeOuHomologacao) {
            // Asked only when the user changed the suggestion.
            if (numero_nota_inicial != v_numero_aux &&
                ui::messageDlg(ui::u("A última Nota de Saída impressa foi a " + inteiro(v_numero_aux) + "\n" +
                                 "Confirma a Impressão da Nota de número: " + inteiro(numero_nota_inicial) + "?"),
                               ui::MsgType::Information, ui::mbYesNo) != ui::mrYes)
                return;
            if (FrigorificoAtual()) {
                // Checked even when the suggestion was kept, since another user may have taken the
                // number while the dialog was open.
                const double existe = valor("select count(*) from orbek_mat.nota_saida where codigo_empresa = :p1"
                                            " and nota_saida = :p2 and serie is not distinct from :p3"
                                            " and especie is not distinct from :p4",
                                            {db::Value(empresa), db::Value(numero_nota_inicial),
                                             Q_Nota_Fiscal.FieldByName("serie_categoria").value(),
                                             Q_Nota_Fiscal.FieldByName("especie_categoria").value()})
                                          .toDouble();
                if (existe > 0) {
                    ui::error(ui::u(" Já existe uma Nota impressa com este mesmo número!"));
                    return;
                }
            }
        }
    }
    const bool imprime = controla_formulario == 0 || (controla_formulario > 0 && F_Numero_Nota.ok == 1);
    if (imprime) {
        if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
            // -1 is passed when no number was asked for, because numero_nota_inicial may still
            // hold the one from an earlier print.
            const double nfini = controla_formulario > 0 ? numero_nota_inicial : -1;
            if (!nronf.empty()) {
                if (GeraNFe) GeraNFe(nronf, "F", nfini, 1);
                else GeraNFeFormulario(nullptr, nronf, "F", nfini, 1);
            }
            if (doc_sem_validade_fiscal) ImprimeDocSemValidade();
        }
        if (semNfeOuHomologacao) {
            TF_Nota_Faturada* tela = this;
            try {
                // The routine receives the address of a local pointer to the screen, valid only
                // during the call. Only a failure to load the routine is caught here; other errors
                // pass on and skip the reload below.
                ExecutaRotinaImpressao<TF_Nota_Faturada**>(LeConfiguracao("imprime_nota_saida").toString(), &tela);
            } catch (const ErroCarregandoDll&) {
                ui::error(ui::u("Não foi possível executar a impressão da(s) nota(s)!"));
            }
        }
    }
    // Also reached after a cancelled number dialog; the early returns above leave without
    // reloading.
    Ativa_Query(contexto_.SequencialRomaneio());
}

// Fills the lists and hands over to the configured routine, with no form number and no value
// comparison.
void TelaNotaFaturada::b_imprime_duplicataClick() {
    if (Selecionadas.empty()) {
        throw Refusal("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !", Refusal::Kind::Information);
    }
    LimpaClausulaIn(1, banco_);
    clausula_in.clear();
    LimpaClausulaIn(0, banco_);
    const double posicao = NotaAtual();
    {
        ExibicaoSuspensa exibicao(Q_Nota_Fiscal);
        for (double s : Selecionadas) {
            if (!VaiPara(s)) continue;
            const double chave = std::floor(s);
            // Key 1 receives every note found. The second list, key 0 or clausula_in, follows the
            // same choice as in the note print.
            InsereClausulaIn(1, std::vector<db::Value>{db::Value(chave)}, banco_);
            if (!FrigorificoAtual()) clausula_in += (clausula_in.empty() ? "" : ",") + inteiro(chave);
            else InsereClausulaIn(0, std::vector<db::Value>{db::Value(chave)}, banco_);
        }
        VaiPara(posicao);
    }
    VerificouCondEspeciais = false;
    TF_Nota_Faturada* tela = this;
    try {
        ExecutaRotinaImpressao<TF_Nota_Faturada**>(LeConfiguracao("imprime_duplicata").toString(), &tela);
    } catch (const ErroCarregandoDll&) {
        ui::error(ui::u("Não foi possível executar a impressão da(s) duplicata(s)!"));
    }
}

// ---- Marking statements ----

namespace {

// Every title of the order tied to this note (or to no note) renumbered to the note's number followed
// by its old number from its first "-" on.
void renumeraTitulos(db::Database& b, double Nota, double SequencialNotaSaida, double SequencialPedido,
                     bool SemAdiantamento) {
    // With note 1251, title "980-2/3" becomes "1251-2/3", while "980" or an empty number becomes
    // "1251". Titles of the same order that are tied to another note are left alone.
    // SemAdiantamento adds a condition that also leaves out the advance titles.
    b.execute(std::string("update /*PRG#4492*/ orbek_fin.titulo_receber t"
                          "   set numero_titulo = $1 || case when strpos(coalesce(t.numero_titulo, ''), '-') > 0"
                          "                                 then substr(t.numero_titulo, strpos(t.numero_titulo, '-')) else '' end"
                          " where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber"
                          "         from orbek_fin.relacionamento_titulo_receber r where r.sequencial_pedido = $2"
                          "          and (r.sequencial_nota_saida = $3 or r.sequencial_nota_saida is null"
                          "               or r.sequencial_nota_saida = 0))") +
                  (SemAdiantamento ? " and coalesce(t.titulo_adiantamento, 0) = 0" : ""),
              {db::Value(inteiro(Nota)), db::Value(SequencialPedido), db::Value(SequencialNotaSaida)});
}

} // namespace

namespace {

// The printed note's marks in one unit. With the series and species given (Q_Atualiza_NotaC) the
// advance titles are renumbered too and the entity's current-account rows take the number;
// otherwise the series becomes "1" and advance titles keep their numbers.
void marcaImpressa(db::Database& b, double Nota, double SequencialNotaSaida, double SequencialPedido, double Empresa,
                   const std::string* Serie, const std::string* Especie) {
    db::EmTransacao(b, "atualiza_nota_impressa", [&] {
        // Both pointers are needed for the fuller variant; the two callers below pass both or
        // neither.
        const bool c = Serie && Especie;
        // The database's move: a generated note takes its number; a printed one keeps it.
        b.execute("select pkg_nota_saida.marcar_nota_faturada_impressa($4, $3, $1, $2)",
                  {db::Value(c ? *Serie : std::string("1")), c ? db::Value(*Especie) : db::Value(), db::Value(Nota),
                   db::Value(SequencialNotaSaida)});
        b.execute("update /*PRG#4492*/ orbek_ven.pedido set data_impressao_nota = localtimestamp(0)"
                  " where sequencial_pedido = $1",
                  {db::Value(SequencialPedido)});
        renumeraTitulos(b, Nota, SequencialNotaSaida, SequencialPedido, !c);
        // "is distinct from" also catches rows whose document is null and skips those that already
        // carry the number.
        if (c)
            b.execute("update /*PRG#4492*/ orbek_ven.conta_corrente_entidade set documento = $1"
                      " where sequencial_nota_saida = $2 and documento is distinct from $1",
                      {db::Value(inteiro(Nota)), db::Value(SequencialNotaSaida)});
        // One row per company, holding the last number used. It is overwritten even by a lower
        // number, and the next suggestion follows it: after 1300 comes 1301.
        b.execute("insert into orbek_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) values ($1, $2)"
                  " on conflict (codigo_empresa) do update set sequencia_nota = excluded.sequencia_nota",
                  {db::Value(Empresa), db::Value(Nota)});
        // The note's electronic note follows its number, keeping its id and key.
        b.execute("select pkg_nota_fiscal.gerar_nfe($1, 'F', 1)", {db::Value(SequencialNotaSaida)});
    });
}

} // namespace

void TelaNotaFaturada::Q_Atualiza_Nota(double Nota, double SequencialNotaSaida, double SequencialPedido, double Empresa) {
    marcaImpressa(banco_, Nota, SequencialNotaSaida, SequencialPedido, Empresa, nullptr, nullptr);
}

// The addresses of the two strings are used only while marcaImpressa runs, so the caller's
// references are enough.
void TelaNotaFaturada::Q_Atualiza_NotaC(double Nota, double SequencialNotaSaida, double SequencialPedido, double Empresa,
                                        const std::string& Serie, const std::string& Especie) {
    marcaImpressa(banco_, Nota, SequencialNotaSaida, SequencialPedido, Empresa, &Serie, &Especie);
}

// Only renumbers the titles, advance titles included, in a transaction of its own; the note, the
// order and the counter stay as they are.
void TelaNotaFaturada::Q_Atualiza_Titulo(double Nota, double SequencialNotaSaida, double SequencialPedido) {
    db::EmTransacao(banco_, "atualiza_titulo_nota",
                    [&] { renumeraTitulos(banco_, Nota, SequencialNotaSaida, SequencialPedido, false); });
}

} // namespace orbek
