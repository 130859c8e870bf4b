// The settlement record's new, alter and delete of a settlement, the defaults of a new settlement
// row and the checks before the header is saved.
#include "settlement/u_faturamento_detalhe.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "integrations/lookups/u_sefaz.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/item_faturamento_regras.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QString>

namespace orbek {

namespace {

using ui::u;

// Reads a number from the current row of the settlement list and gives 0 when the list screen does
// not exist, so callers treat 0 as "not set".
double campoListaAcoesFat(const char* campo) {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    return l ? db::NumeroOuZero(l->MainTable, campo) : 0;
}

// Gives an empty string when the query is closed, has no row, lacks the column or holds null
// there, so callers need to test only for empty.
std::string textoAcoesFat(const db::Query& q, const char* campo) {
    if (!q.Active() || q.IsEmpty()) return {};
    const db::Field* f = q.FindField(campo);
    return f && !f->isNull() ? f->asString() : std::string();
}

std::string aparadoAcoesFat(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// A typed amount ("1.234,50" or "1234.5") as a number.
double valorDigitadoAcoesFat(const std::string& s) {
    QString t = QString::fromStdString(s).trimmed();
    // The comma decides how dots are read. "1.234,50" loses its dot and becomes 1234.50, while
    // "1.234" has no comma and stays 1.234, not 1234. Text that is not a number ends as 0.
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

db::DateTime dataAcoesFat(const QDate& d) { return db::DateTime::fromDate(d.year(), d.month(), d.day()); }

} // namespace

// Runs the shared checks of the three buttons, from the cheapest on the screen to the outside
// lookup and the questions, and reaches ExecutaAcaoAcerto only when none of them returned early.
void TF_FaturamentoDetalhe::SpeedButton4Click(QObject* Sender) {
    const bool altera = Sender == SpeedButton5;
    const bool exclui = Sender == SpeedButton6;
    const bool novo = !altera && !exclui;

    // A close or reopen done elsewhere is caught up with first.
    if (temAcertos()) {
        // The stored closing flag is compared with the one in memory, and the query is reopened
        // only when they differ. An empty result means there is nothing stored to compare with.
        const std::optional<double> gravado = EncerradoGravado(Q_Acerto.FieldByName("ID_ACERTO").asFloat());
        if (gravado && *gravado != Q_Acerto.FieldByName("ENCERRADO").asFloat()) AtivaQueryAcerto();
    }
    // A category typed on the screen or one already on the settlement row is enough. Only when
    // both are 0 is the user sent back to the field.
    if (edtCategoriaEntrada->asFloat() == 0 && db::NumeroOuZero(Q_Acerto, "SEQUENCIAL_CATEGORIA_ENTRADA") == 0) {
        ui::warning(u("Atenção! Informe a Categoria de Entrada!"), u("Atenção"));
        edtCategoriaEntrada->setFocus();
        return;
    }
    if (!ValidaCategoriaEntrada()) {
        if (edtCategoriaEntrada->isEnabled()) edtCategoriaEntrada->setFocus();
        return;
    }
    if (!ValidaCodFormaPgtoSefaz(CodigoSefaz(), DescricaoSefaz())) {
        if (dbeDescricaoMeioPagamento->isEnabled()) dbeDescricaoMeioPagamento->setFocus();
        return;
    }
    // Only the plant's own notes are compared here; with the third-party box checked the ICMS
    // comparison is skipped.
    if (!CheckBox1->isChecked() && NotasProdutorDivergemICMS(OrdemLista())) {
        ui::error(u(kMsgDivergenciaICMSNFP));
        return;
    }
    if (novo) {
        // Only a new settlement consults the producer's registration, and only type "J" goes on to
        // the CNPJ lookup. A producer without a registration found here passes without it.
        const std::optional<CadastroPecuarista> c =
            LeCadastroPecuarista(campoListaAcoesFat("ID_PROPRIEDADE_RURAL"), campoListaAcoesFat("ID_ENTIDADE_PROPRIETARIO"));
        if (c && c->TipoEntidade == "J") {
            TF_SEFAZ* sefaz = F_SEFAZ ? F_SEFAZ.data() : ui::create<TF_SEFAZ>(nullptr);
            // Results 1 (inactive) and -1 (no answer) stop the new settlement, each with its own
            // message. Any other result lets it go on.
            const int situacao = sefaz->ConsultaCNPJ(EmpresaLista(), c->CpfCnpj, c->Uf);
            if (situacao == 1) {
                ui::warning(u(kMsgCnpjInativo));
                return;
            }
            if (situacao == -1) {
                ui::warning(u(kMsgCnpjSemResposta));
                return;
            }
        }
    }
    // An alteration takes the third-party mark from the settlement itself, replacing whatever was
    // left in the box by an earlier action.
    if (altera) CheckBox1->setChecked(db::NumeroOuZero(Q_Acerto, "ACERTO_PESSOA_JURIDICA") == 1);
    if (exclui && temAcertos()) {
        const double id = Q_Acerto.FieldByName("ID_ACERTO").asFloat();
        if (ContaLotesRelacionados(id) > 0) {
            ui::warning(u("Atenção!\rAntes de Excluir este Acerto é necessário excluir os Lotes Abatidos relacionados a "
                          "este Acerto."),
                        u("Atenção"));
            // Calls this same handler as "Altera Acerto", so the user can remove the lots in the
            // items screen, and then counts again. With two lots, removing one leaves a count of 1
            // and the deletion stops; removing both lets it continue if the settlement still
            // exists.
            SpeedButton4Click(SpeedButton5);
            // The items screen may have deleted the settlement already (its last lot removed): the
            // current row is then another settlement, which must not be deleted.
            if (!temAcertos() || Q_Acerto.FieldByName("ID_ACERTO").asFloat() != id || !EncerradoGravado(id)) return;
            if (ContaLotesRelacionados(id) > 0) return;
        }
    }
    // A transfer order needs an explicit yes (the default answer is no), then a transfer species
    // and a transfer commitment in the parameters. A commitment of "0" counts as not informed.
    if (campoListaAcoesFat("COMPRA_TRANSFERENCIA") == 1) {
        if (ui::confirm(u("Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?"), ui::mbYesNo,
                        ui::mrNo, u("Atenção")) != ui::mrYes)
            return;
        if (db::NumeroOuZero(Q_Parametros, "ESPECIE_TRANSFERENCIA") == 0) {
            ui::error(u("ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "));
            return;
        }
        const std::string empenho = aparadoAcoesFat(textoAcoesFat(Q_Parametros, "EMPENHO_TRANSFERENCIA"));
        if (empenho.empty() || empenho == "0") {
            ui::error(u("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral "));
            return;
        }
        if (!ValidaEmpenhoTransferencia(empenho)) return;
    }
    ExecutaAcaoAcerto(Sender);
    // The bonus button is available only while the order has no settlement, so it is set again
    // after every action that got this far.
    B_Bonus->setEnabled(!temAcertos());
    HabilitaBotoes();
}

void TF_FaturamentoDetalhe::ExecutaAcaoAcerto(QObject* Sender) {
    // Runs after success and after failure alike, so the buttons and the note list follow the
    // settlement that is current afterwards. The parameter falls back to 0 when no settlement is
    // left.
    const auto depois = [this] {
        HabilitaBotoes();
        Q_ExibeNF.Close();
        Q_ExibeNF.ParamByName("ID_ACERTO").setAsFloat(temAcertos() ? Q_Acerto.FieldByName("ID_ACERTO").asFloat() : 0);
        Q_ExibeNF.Open();
    };
    try {
        Q_Entidade.Close();
        Q_Entidade.ParamByName("ID_ENTIDADE").setAsFloat(campoListaAcoesFat("ID_ENTIDADE_PROPRIETARIO"));
        Q_Entidade.ParamByName("CODIGO_TIPO").setAsFloat(3);
        Q_Entidade.Open();
        TF_ItemFaturamentoDetalhe* itens = F_ItemFaturamentoDetalhe;
        if (Sender == SpeedButton5) {
            // Set before the items screen opens, because Q_AcertoBeforePost and the entry-note
            // processing read this mode while that screen saves.
            situacao_acerto = "A";
            if (nota_entrada == 0) nota_entrada = db::NumeroOuZero(Q_Acerto, "SEQUENCIAL_NOTA_ENTRADA");
            if (itens && temAcertos()) itens->AlteraRegistro(Q_Acerto);
        } else if (Sender == SpeedButton6) {
            ExcluiAcertoAtual(true);
        } else if (Q_Entidade.IsEmpty()) {
            // Only a new settlement is stopped by a missing supplier registration, since the alter
            // and delete branches come before this test.
            ui::information(u("É necessário cadastrar o Pecuarista como Fornecedor! "));
        } else {
            situacao_acerto = "N";
            if (itens) itens->NovoRegistro(Q_Acerto);
        }
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

bool TF_FaturamentoDetalhe::ValidaEmpenhoTransferencia(const std::string& CodigoEmpenho) {
    // An empty text means the commitment was accepted; otherwise the text is the warning to show.
    const std::string recusa = RecusaEmpenhoTransferencia(CodigoEmpenho);
    if (recusa.empty()) return true;
    ui::warning(QString::fromStdString(recusa), u("Atenção"));
    return false;
}

bool TF_FaturamentoDetalhe::ExcluiAcertoAtual(bool Pergunta) {
    if (!temAcertos()) return false;
    // A closed settlement is refused before the question, so the user is never asked to confirm a
    // deletion that cannot happen.
    if (Q_Acerto.FieldByName("ENCERRADO").asFloat() != 0) {
        ui::information(u(kMsgExclusaoNotaImpressa));
        return false;
    }
    if (Pergunta && ui::confirm(u(kMsgConfirmaExclusaoAcerto), ui::mbYesNo, ui::mrNo, u("Atenção")) != ui::mrYes)
        return false;
    // Both note keys are taken from the row before the deletion, as the row may no longer be there
    // afterwards.
    nota_entrada = db::NumeroOuZero(Q_Acerto, "SEQUENCIAL_NOTA_ENTRADA");
    nota_entrada_complemento = db::NumeroOuZero(Q_Acerto, "SEQUENCIAL_NOTA_COMPLEMENTO");
    const ResultadoExclusao r =
        ExcluiAcertoGuardado(Q_Acerto.FieldByName("ID_ACERTO").asFloat(), nota_entrada, nota_entrada_complemento);
    if (!r.Excluido) {
        if (r.Informacao)
            ui::information(QString::fromStdString(r.Recusa));
        else
            ui::warning(QString::fromStdString(r.Recusa), u("Atenção"));
        return false;
    }
    // The query is reopened so that the deleted row leaves the screen and callers see the
    // settlement that is now current.
    AtivaQueryAcerto();
    return true;
}

void TF_FaturamentoDetalhe::Q_AcertoAfterInsert(db::DataSet& ds) {
    // The key is taken on insert, not on post, because code that runs before the row is stored,
    // such as the settled-titles check in Q_AcertoBeforePost, already reads ID_ACERTO.
    ds.FieldByName("ID_ACERTO").setAsFloat(ProximaSequencia("ORBEK_PEC.SQ_ACERTO"));
    ds.FieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(OrdemLista());
    if (!cxDateEdit1->isEmpty()) ds.FieldByName("DATA").setAsDateTime(dataAcoesFat(cxDateEdit1->Date()));
    if (!cxDateEdit2->isEmpty()) ds.FieldByName("DATA_ENTRADA").setAsDateTime(dataAcoesFat(cxDateEdit2->Date()));
    ds.FieldByName("USUARIO").setAsString(UsuarioBanco());
    ds.FieldByName("SITUACAO_ACERTO").setAsString("C");
    for (const char* campo : {"VALOR_BRUTO", "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNDEPEC", "VALOR_ADIANTAMENTO",
                              "VALOR_LIQUIDO", "VALOR_DESPESAS", "ADIANTAMENTO_COMPRA", "SUBTOTALIZA"})
        ds.FieldByName(campo).setAsFloat(0);
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    const std::string devolucao = l ? textoAcoesFat(l->Q_ParametrosMateriais, "DEVOLUCAO_FINANCEIRA_DEFAULT") : std::string();
    // Without a configured default the column is left alone. Q_AcertoBeforePost then tries the
    // default again or writes "SD".
    if (!devolucao.empty()) ds.FieldByName("DEVOLUCAO_FINANCEIRA").setAsString(devolucao);
    ds.FieldByName("ACERTO_PESSOA_JURIDICA").setAsFloat(CheckBox1->isChecked() ? 1 : 0);
}

void TF_FaturamentoDetalhe::Q_AcertoBeforePost(db::DataSet& ds) {
    // The supplier code is derived from the entity only when the row is inserted; later changes
    // keep the code already on it.
    if (ds.State() == db::DataSetState::Insert)
        ds.FieldByName("CODIGO_FORNECEDOR").setAsFloat(CodigoFornecedorEntidade(ds.FieldByName("CODIGO_ENTIDADE").asFloat()));
    // Both commitments must be configured whatever the payment form, and the refusal names the
    // first one found empty.
    for (const char* empenho : {"EMPENHO_A_VISTA", "EMPENHO_A_PRAZO"})
        if (LeConfiguracao(empenho).isNullOrEmpty())
            throw Refusal(std::string("Por favor parametrize no orbek.config_orbek o campo ") + empenho +
                          "! Processo interrompido.");
    // The check has already listed the settled titles to the user, so the post is cancelled
    // without a second message.
    if (TituloBaixadoAcerto(true, ds.FieldByName("ID_ACERTO").asFloat())) Abort();

    const double pj = ds.FieldByName("ACERTO_PESSOA_JURIDICA").asFloat();
    // For a legal-entity settlement the producer's note typed in the items screen is copied to the
    // header. Blank inputs are skipped, so they do not erase what the row already holds.
    if (pj == 1) {
        if (TF_ItemFaturamentoDetalhe* itens = F_ItemFaturamentoDetalhe) {
            const NotaPessoaJuridicaTela& n = itens->NotaPJ;
            const auto copia = [&](const std::string& valor, const char* campo) {
                if (!aparadoAcoesFat(valor).empty()) ds.FieldByName(campo).setAsString(aparadoAcoesFat(valor));
            };
            const auto copiaValor = [&](const std::string& valor, const char* campo) {
                if (!aparadoAcoesFat(valor).empty()) ds.FieldByName(campo).setAsFloat(valorDigitadoAcoesFat(valor));
            };
            copia(n.Numero, "NOTA_ENTRADA");
            copia(n.Especie, "ESPECIE_NOTA_ENTRADA");
            copia(n.Serie, "SERIE_NOTA_ENTRADA");
            copiaValor(n.Valor, "VALOR_TOTAL_NOTA_ENTRADA");
            copiaValor(n.ValorComplemento, "VALOR_TOTAL_NOTA_COMPLEMENTO");
            // The complement's number, species and series are copied only when the note is marked
            // as having one, whereas its value above is copied whenever it was typed.
            if (n.Complemento) {
                copiaValor(n.NumeroComplemento, "NOTA_ENTRADA_COMPLEMENTO");
                copia(n.EspecieComplemento, "ESPECIE_NOTA_COMPLEMENTO");
                copia(n.SerieComplemento, "SERIE_NOTA_COMPLEMENTO");
            }
        }
    }

    // Devolution treatment.
    if (pj != 0 || db::NumeroOuZero(Q_Parametros, "SOMA_DEVOLUCAO_NOTA_ENTRADA") != 0) {
        // Here the user's choice is kept and only an empty one is filled from the default.
        if (ds.FieldByName("DEVOLUCAO_FINANCEIRA").asString().empty()) {
            TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
            const std::string padrao = l ? textoAcoesFat(l->Q_ParametrosMateriais, "DEVOLUCAO_FINANCEIRA_DEFAULT") : "";
            if (!padrao.empty()) ds.FieldByName("DEVOLUCAO_FINANCEIRA").setAsString(padrao);
        }
    } else {
        // With a natural person and SOMA_DEVOLUCAO_NOTA_ENTRADA at 0 there is no choice to keep:
        // "SD" replaces whatever the row held.
        ds.FieldByName("DEVOLUCAO_FINANCEIRA").setAsString("SD");
    }
    // Loads the note key from the row only if nobody set it before, so a key already chosen by the
    // caller wins.
    if (situacao_acerto == "A" && nota_entrada == 0) nota_entrada = ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();

    // The emission date may not fall behind notes already issued.
    if (!cxDateEdit1->isEmpty() && pj == 0) {
        const db::DateTime emissao = dataAcoesFat(cxDateEdit1->Date());
        // The server's date decides what today is. Today's date passes without a count; with any
        // other date, a single note issued after it refuses the post.
        if (emissao != DataHoraServidor().date() && NotasEmitidasApos(EmpresaLista(), emissao) > 0)
            throw Refusal(MensagemDataFaturamento(cxDateEdit1->Date().toString(QStringLiteral("dd/MM/yyyy")).toStdString()));
    }

    // Advances above the gross value while lots of the order are still to be settled.
    const double liquido = ds.FieldByName("VALOR_LIQUIDO").asFloat();
    const double adiantamentos = ds.FieldByName("VALOR_ADIANTAMENTO").asFloat();
    const double despesas = ds.FieldByName("VALOR_DESPESAS").asFloat();
    const double bruto = ds.FieldByName("VALOR_BRUTO").asFloat();
    // With gross 1000, advances 900 and expenses 200, the balance is 1000 - 1100 = -100, so a net
    // value of 0 or less leads to the message rule. That rule also receives the order's free lots,
    // and an empty text lets the post go on.
    if (liquido <= 0 && adiantamentos > 0 && bruto - (adiantamentos + despesas) < 0) {
        const std::string m = MensagemAdiantamentoMaiorQueBruto(adiantamentos, despesas, bruto, LotesLivresOrdem(OrdemLista()));
        if (!m.empty()) throw Refusal(m);
    }
}

} // namespace orbek
