// The list's checks before an order row is posted or deleted (every post of MainTable passes here:
// the detail screen's save, the list's own posts and the moves on the calendar), and the smaller
// checks the detail screen asks of the list before changing items, payment terms and header fields.
#include "frame/u_orbek.h"
#include "platform/ui/text.h"
#include "frame/u_orbek_checks.h"
#include "integrations/lookups/consulta_cadastro.h"
#include "integrations/lookups/u_sefaz.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_cabecalho_regras.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/validacao_ordem_compra.h"

namespace orbek {

namespace {

using ui::qs;

const QString kAtencao = QStringLiteral("Atenção");

double numeroOrdem(const db::DataSet& ds, const char* campo) { return ds.FieldByName(campo).asFloat(); }

// A code or key holding a value other than 0.
bool informado(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds.FieldByName(campo);
    return !f.isNull() && f.asFloat() != 0;
}

bool mudou(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds.FieldByName(campo);
    return !(f.value() == f.oldValue());
}

// The detail screen's edit of that name takes the focus when the screen exists and it can.
template <class W>
void focaDetalhe(W* TF_OrdemCompraDetalhe::*edit) {
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (!d) return;
    QWidget* w = d->*edit;
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

// A refusal: the message, the focus where it says, and the silent abort.
[[noreturn]] void recusa(const std::string& Mensagem, const QString& Titulo = {}) {
    ui::warning(qs(Mensagem), Titulo);
    Abort();
}

[[noreturn]] void recusaErro(const std::string& Mensagem) {
    ui::error(qs(Mensagem));
    Abort();
}

// A rule's refusal, when there is one: its box and the silent abort.
void recusaSe(const std::optional<Refusal>& Recusa) {
    if (!Recusa) return;
    ui::showRefusal(*Recusa);
    Abort();
}

// Reads that answer false on a database error must not spoil the session's transaction.
template <class F>
bool lidoOuFalso(const char* salvaguarda, F leitura) {
    SalvaguardaTransacao s(salvaguarda);
    try {
        const bool r = leitura();
        s.confirma();
        return r;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// ---- Checks offered to the detail screen ----

bool TF_OrdemCompra::VerificaSituacao(bool validar_recebimento) {
    const double oc = numeroOrdem(MainTable, "Número Ordem Compra");
    const std::string situacao = SituacaoGravada(oc);
    const double modifica = ModificacaoGravada(oc);
    const bool inclui = F_OrdemCompraDetalhe ? F_OrdemCompraDetalhe->habilitaBotaoInclui() : false;
    if (const auto motivo = MotivoSituacaoBloqueada(situacao, modifica, inclui, validar_recebimento)) {
        ui::warning(qs(*motivo), kAtencao);
        return false;
    }
    return true;
}

bool TF_OrdemCompra::ValidaPropriedade(double id_proprietario, double id_propriedade) {
    const std::optional<Refusal> recusa = RecusaPropriedade(id_proprietario, id_propriedade);
    if (recusa) ui::showRefusal(*recusa);
    return !recusa;
}

bool TF_OrdemCompra::validarOCTerceiro() { return ValidaOCTerceiro(MainTable); }

bool TF_OrdemCompra::VerificaExisteAbate() { return ExisteAbateLiberado(numeroOrdem(MainTable, "Número Ordem Compra")); }

bool TF_OrdemCompra::VerificaExisteEscalaAbate() {
    return ExisteEscalaFechada(numeroOrdem(MainTable, "Número Ordem Compra"));
}

bool TF_OrdemCompra::ValidaNecessidadeAtualizaRecebimento() {
    return lidoOuFalso("orbek_valida_recebimento", [this] {
        return ExisteRecebimentoCom(numeroOrdem(MainTable, "Número Ordem Compra"),
                                    MainTable.FieldByName("ID_PROPRIEDADE_RURAL").oldValue(),
                                    MainTable.FieldByName("ID_ENTIDADE_PROPRIETARIO").oldValue());
    });
}

bool TF_OrdemCompra::ValidaNecessidadeAtualizaNotaFiscal() {
    return lidoOuFalso("orbek_valida_nota",
                       [this] { return ExisteNotaEntrada(numeroOrdem(MainTable, "Número Ordem Compra")); });
}

bool TF_OrdemCompra::ValidaSeExistenciaAcerto() {
    return lidoOuFalso("orbek_valida_acerto", [this] { return SemAcerto(numeroOrdem(MainTable, "Número Ordem Compra")); });
}

// ---- Before posting ----

void TF_OrdemCompra::MainTableBeforePost(db::DataSet& ds) {
    TF_OrdemCompraDetalhe* detalhe = F_OrdemCompraDetalhe;
    // The detail screen writing back a situation passes unchecked.
    if (detalhe && detalhe->v_atualizando_situacao) return;

    const bool insercao = ds.State() == db::DataSetState::Insert;
    const bool edicao = ds.State() == db::DataSetState::Edit;
    const double oc = numeroOrdem(ds, "Número Ordem Compra");
    const bool trocouPartes = mudou(ds, "Código Pecuarista") || mudou(ds, "ID_PROPRIEDADE_RURAL");

    // 1. Closed schedule.
    if (trocouPartes && ExisteEscalaFechada(oc)) recusa(msg_validacao::EscalaFechada);

    // 2. The situation changed elsewhere.
    if (edicao && ds.FieldByName("Situação").oldValue().toString() != SituacaoGravada(oc))
        recusa(msg_validacao::SituacaoAtualizada);

    // 3, 4. Rancher and property.
    if (ds.FieldByName("Código Pecuarista").isNull() || ds.FieldByName("Código Pecuarista").asString().empty()) {
        focaDetalhe(&TF_OrdemCompraDetalhe::DBEdit2);
        recusa(msg_validacao::InformePecuarista);
    }
    if (ds.FieldByName("ID_PROPRIEDADE_RURAL").isNull()) {
        focaDetalhe(&TF_OrdemCompraDetalhe::DBEdit3);
        recusa(msg_validacao::InformePropriedade);
    }

    // The currency: the list reads an order through it, so a new or changed code must be one of
    // the installation's currencies.
    if (insercao || mudou(ds, "Código Moeda")) {
        const db::Field& moeda = ds.FieldByName("Código Moeda");
        const bool vazia = moeda.isNull() || moeda.asString().empty();
        if (vazia || !DescricaoMoedaConfigurada(moeda.value())) {
            focaDetalhe(&TF_OrdemCompraDetalhe::DBEdit4);
            recusa(vazia ? std::string(msg_validacao::InformeMoeda) : MensagemMoedaNaoConfigurada(moeda.value()));
        }
    }

    // 5. A receipt flagged as another supplier's.
    if (edicao && RecebimentoDeOutroFornecedor(oc, ds.FieldByName("Código Pecuarista").value()))
        recusa(msg_validacao::RecebimentoFornecedorDiferente, kAtencao);

    // 6. The taxpayer registry, for a legal-entity rancher.
    if (insercao || mudou(ds, "ID_PROPRIEDADE_RURAL")) {
        const auto doc = LeDocumentoPecuarista(ds.FieldByName("ID_PROPRIEDADE_RURAL").value(),
                                               ds.FieldByName("ID_PECUARISTA").value());
        if (doc && doc->TipoEntidade == "J") {
            if (F_SEFAZ && F_SEFAZ->parent() == this) F_SEFAZ->Free();
            F_SEFAZ = ui::create<TF_SEFAZ>(this);
            const int r = F_SEFAZ->ConsultaCNPJ(numeroOrdem(ds, "Empresa"), doc->Documento, doc->UF);
            if (r == 1) {
                focaDetalhe(&TF_OrdemCompraDetalhe::DBEdit2);
                recusa(msg_validacao::CNPJInativo);
            }
            if (r != 0) recusa(msg_validacao::CNPJNaoVerificado);
        }
    }

    // 7. Receipts and producer notes follow the rancher and the property: asked now, written once
    // every check has passed, so a refused post leaves them as they were. Not continuing stops the
    // save: the order would otherwise name a rancher or property its receipts and notes do not.
    bool atualizaRecebimentos = false;
    if (edicao && trocouPartes && ValidaSeExistenciaAcerto() &&
        (ValidaNecessidadeAtualizaRecebimento() || ValidaNecessidadeAtualizaNotaFiscal())) {
        if (ui::confirm(qs(msg_validacao::AtualizaRecebimentos), ui::mbYesNo) != ui::mrYes) Abort();
        atualizaRecebimentos = true;
    }

    // 8. The property belongs to the rancher.
    if (informado(ds, "ID_ENTIDADE_PROPRIETARIO") && informado(ds, "ID_PROPRIEDADE_RURAL") &&
        !ValidaPropriedade(numeroOrdem(ds, "ID_ENTIDADE_PROPRIETARIO"), numeroOrdem(ds, "ID_PROPRIEDADE_RURAL")))
        Abort();

    // 9. Billed order.
    if (OrdemFaturada(oc)) recusa(msg_validacao::OrdemFaturada);

    // 10. Validity of the order.
    if (ds.FieldByName("UTILIZA_VALIDADE_OC").asFloat() == 1 && edicao && detalhe && detalhe->isVisible()) {
        const db::Field& validade = ds.FieldByName("DATA_VALIDADE");
        if (validade.isNull() || validade.asDateTime() < ds.FieldByName("Data Abate").asDateTime())
            recusa(msg_validacao::ValidadeVencida);
    }

    // 11. Blocked properties.
    recusaSe(RecusaPropriedadeBloqueada(numeroOrdem(ds, "ID_PROPRIEDADE_RURAL")));
    if (informado(ds, "ID_PROPRIEDADE_RURAL_RECEB"))
        recusaSe(RecusaPropriedadeBloqueada(numeroOrdem(ds, "ID_PROPRIEDADE_RURAL_RECEB")));

    // 12. Slaughter-date window around the server's date (every post, whatever the situation).
    const ParametrosValidacao doPedido = LeParametrosValidacao(numeroOrdem(ds, "Empresa"));
    if (doPedido.DiasLimiteAbate && !ds.FieldByName("Data Abate").isNull()) {
        const QDate hoje = ui::serverNow().date();
        const JanelaAbate janela =
            JanelaDataAbate(db::DateTime::fromDate(hoje.year(), hoje.month(), hoje.day()), *doPedido.DiasLimiteAbate);
        if (const auto fora = ForaDaJanelaAbate(ds.FieldByName("Data Abate").asDateTime(), janela)) {
            ui::warning(qs(*fora));
            try {
                focaDetalhe(&TF_OrdemCompraDetalhe::DBDateAbate);
            } catch (...) {
            }
            Abort();
        }
    }

    // 13. Calendar position.
    if (insercao || mudou(ds, "Data Abate"))
        ds.FieldByName("CAMPO_RESOURCE").setAsFloat(PosicaoCalendario(ds.FieldByName("Data Abate").value()));

    // 14. Calendar text until the next search.
    auto nome = [](const db::Field& codigo) -> std::string {
        if (codigo.isNull() || codigo.asFloat() == 0) return {};
        return BuscaCampo("orbek_ven.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, codigo.value()).toString();
    };
    // The calendar draws its items as rich text: the names are escaped and each line ends in <br>.
    const std::string texto = TextoOrdemCalendario(oc, nome(ds.FieldByName("Código Pecuarista")),
                                                   nome(ds.FieldByName("Código Assessor")), numeroOrdem(ds, "CABECA"));
    ds.FieldByName("NUMERO_DESCRICAO_OC")
        .setAsString(qs(texto).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")).toStdString());

    // 15 - 17. The line's company's purchasing switches.
    const double empresaLinha = EmpresaLinha() != 0 ? EmpresaLinha() : numeroOrdem(ds, "Empresa");
    const ParametrosValidacao daLinha =
        empresaLinha == numeroOrdem(ds, "Empresa") ? doPedido : LeParametrosValidacao(empresaLinha);
    if (ds.FieldByName("NUMERO_CAR").asString().empty() && daLinha.ValidaCadastAmbientalRural == 1)
        recusa(msg_validacao::SemCadastroAmbiental);
    if (ds.FieldByName("Código Funcionário").isNull() && daLinha.InformarCompradorOc == 1)
        recusa(msg_validacao::SemComprador);
    if (!daLinha.ExisteParametroCompra) recusa(MensagemSemParametroOrdemCompra(empresaLinha));
    if (!daLinha.ExisteParametros) recusa(MensagemSemParametros(empresaLinha));

    // 18. Slaughter for others needs a warehouse of others' stock.
    if (!validarOCTerceiro()) {
        focaDetalhe(&TF_OrdemCompraDetalhe::DBEdit2);
        recusaSe(RecusaOCTerceiro(ds, "tipo"));
    }

    // 19. Traceability needs the procedence.
    const bool rastreabilidade = ds.FieldByName("RASTREADO").asFloat() == 1 ||
                                 LeConfiguracao("UTILIZA_RASTREABILIDADE").toDouble() == 1;
    if (rastreabilidade && ds.FieldByName("SIGLA").asString().empty()) {
        focaDetalhe(&TF_OrdemCompraDetalhe::DBEdt_Procedencia);
        recusa(msg_validacao::Rastreabilidade);
    }

    // 20. Export to the European Union needs the procedence.
    if (ds.FieldByName("HABILITADO_UE").asFloat() == 1 && ds.FieldByName("ID_DESTINO_ABATE").isNull()) {
        focaDetalhe(&TF_OrdemCompraDetalhe::DBEdt_Procedencia);
        recusa(msg_validacao::UniaoEuropeia);
    }

    // 21, 22. Inactive assessor or rancher.
    if (informado(ds, "ID_ENTIDADE_ACESSOR") && EntidadeAtiva(numeroOrdem(ds, "ID_ENTIDADE_ACESSOR")) == 0)
        recusaErro(msg_validacao::AssessorInativo);
    if (informado(ds, "Código Pecuarista") && EntidadeAtiva(numeroOrdem(ds, "ID_ENTIDADE_PROPRIETARIO")) == 0)
        recusaErro(msg_validacao::PecuaristaInativo);

    // 23. Procedence and signature conference.
    recusaSe(RecusaProcedenciaAssinatura(ds));

    // 24. Price table valid on the slaughter (or purchase) date.
    if (daLinha.ValidarCotaOc == 2) {
        const db::Field& data = ds.FieldByName(daLinha.CotaAbateDataDigitacao == 1 ? "Data" : "Data Abate");
        if (QPrecoOriginacao.SQL().Count() == 0) ConfiguraPrecoOriginacaoVigente(QPrecoOriginacao);
        QPrecoOriginacao.Close();
        QPrecoOriginacao.ParamByName("EMPRESA").setAsFloat(empresaLinha);
        QPrecoOriginacao.ParamByName("DATA").setValue(data.value());
        QPrecoOriginacao.Open();
        if (insercao) {
            if (QPrecoOriginacao.Eof()) recusaErro(MensagemSemTabelaPreco(data.asDateTime()));
            ds.FieldByName("ID_PRECO_ORIGINACAO").setValue(QPrecoOriginacao.FieldByName("ID_PRECO_ORIGINACAO").value());
        } else if (ds.FieldByName("ID_PRECO_ORIGINACAO").isNull() && !QPrecoOriginacao.Eof()) {
            ds.FieldByName("ID_PRECO_ORIGINACAO").setValue(QPrecoOriginacao.FieldByName("ID_PRECO_ORIGINACAO").value());
        }
    }

    // 25. The receiving property is not the negotiated one.
    if (informado(ds, "ID_PROPRIEDADE_RURAL_RECEB") &&
        numeroOrdem(ds, "ID_PROPRIEDADE_RURAL_RECEB") == numeroOrdem(ds, "ID_PROPRIEDADE_RURAL"))
        recusaErro(msg_validacao::PropriedadeRecebimentoIgual);

    // 26. The daily purchase authority after a modification of an approved order.
    if (doPedido.AtivaAlcadaCompra == 1 && detalhe && detalhe->v_modifica && numeroOrdem(ds, "ID_MODIFICA_OC") > 0)
        ReprocessaAlcadaCompra(numeroOrdem(ds, "Empresa"), oc);

    if (atualizaRecebimentos)
        AtualizaRecebimentosENotas(oc, ds.FieldByName("ID_PROPRIEDADE_RURAL").value(),
                                   ds.FieldByName("ID_ENTIDADE_PROPRIETARIO").value());
}

// ---- Before deleting ----

void TF_OrdemCompra::MainTableBeforeDelete(db::DataSet& ds) { ExcluiModificacoes(numeroOrdem(ds, "Número Ordem Compra")); }

} // namespace orbek
