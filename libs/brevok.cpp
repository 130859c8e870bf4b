// libBrevok: the main library (frame, purchase orders, settlement and the other subsystems).
#include "libs/frame_exports.h"
#include "boleto/bo_telas_boleto.h"
#include "edoc/screens/regras_cancelamento.h"
#include "edoc/nfe/nfe_txt_tela.h"
#include "edoc/screens/u_edoc_ordem_compra.h"
#include "libs/telas_vizinhas_brevok.h"
#include "frame/data_module_library.h"
#include "integrations/checkout/checkout_cartao_edoc.h"
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"
#include "platform/db/database.h"
#include "integrations/traceability/u_safetrace.h"
#include "edoc/screens/u_edoc_monitoramento.h"
#include "integrations/webhooks/webhooks_api_reclassificacao.h"
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "invoicing/notes/janela_nota_faturada_boleto.h"
#include "invoicing/notes/u_nota_faturada_detalhe_impressao.h"
#include "invoicing/freight/u_manifesto_carga.h"
#include "invoicing/freight/ws_transacional.h"
#include "invoicing/notes/janela_nota_faturada.h"
#include "invoicing/returns/u_devolucao_mercadoria_assistente.h"
#include "invoicing/returns/u_exportacao_produtos_expedidos.h"
#include "edoc/screens/u_edoc.h"
#include "outgoing/u_nota_avulsa_lista_tela.h"
#include "outgoing/u_rel_nota_avulsa_certificado.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/exceptions.h"
#include "purchasing/u_alcada_compra_diaria.h"
#include "payables/geracao_nfe_registro.h"
#include "payables/u_titulo_pagar.h"
#include "purchasing/u_ordem_compra.h"
#include "receivables/u_titulo_receber_novo.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/telas_acerto_ordem_acerto.h"

namespace {
// The boleto screens serve the receivable screens from the moment the library is loaded.
const bool telasBoletoRegistradas = (orbek::RegistraTelasBoletoCobranca(), true);
// The freight-payment service's SOAP types, registered once at load (no screen calls it).
const bool wsTransacionalRegistrado = (orbek::RegistraWSTransacional(), true);
// The purchase-order detail opens the order's settlements through the settlement list.
const bool telasAcertoRegistradas = (orbek::RegistraTelasAcertoOrdemCompra(), true);
// The invoicing undo of the electronic-document manager posts its reclassification through the
// webhook.
const bool webhookReclassificacaoRegistrado = (orbek::webhooks::RegistraWebhookReclassificacao(), true);
// The note cancellation moves the shipped boxes through the invoicing's transfer screen.
class TransferenciaExpedicaoBrevok : public orbek::TransferenciaExpedicao {
public:
    bool SetarPedidoOrigemDestino(double Origem, double Destino) override {
        return orbek::TransfereExpedicaoCancelamentoNFe(Origem, Destino);
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(double Origem, double Destino) override {
        return orbek::DesfazTransferenciaExpedicaoCancelamentoNFe(Origem, Destino);
    }
};
const bool transferenciaExpedicaoRegistrada = [] {
    static TransferenciaExpedicaoBrevok transferencia;
    orbek::registrarTransferenciaExpedicao(&transferencia);
    return true;
}();
// The incoming-note printing hands its notes to the electronic-note generation run.
const bool geracaoNFeRegistrada = (orbek::RegistraGeracaoNFe(&orbek::GeraNFeFormulario), true);

// The manager's "Certificados" opens the stand-alone notes' certificate and guide dialog.
const bool certificadosEDocRegistrados = (orbek::RegistraCertificadosEDoc(&orbek::AbreCertificadoDocumento), true);
// The manager's loading lists go to trip monitoring, the trip console and the traceability export.
const bool monitoramentoEDocRegistrado = [] {
    orbek::ServicosMonitoramentoEDoc s;
    s.enviaViagem = [](double Empresa, double Romaneio) {
        std::string envio, retorno;
        orbek::RespostaMonitoramento r;
        orbek::monitoramento::soap_viagem::EnviaViagemMonitoramento(envio, retorno, r.codigo, Empresa, Romaneio, true,
                                                                   r.mensagem);
        return r;
    };
    s.cancelaViagem = [](double Protocolo, const std::string& Identificador, double Empresa) {
        std::string retorno;
        orbek::RespostaMonitoramento r;
        orbek::monitoramento::soap_viagem::CancelaViagemMonitoramento(static_cast<int>(Protocolo), Identificador, "",
                                                                     Empresa, retorno, r.codigo, true, r.mensagem);
        return r;
    };
    s.integraViagem = [](QWidget* Owner, double Empresa, double Romaneio) {
        const orbek::monitoramento::ResultadoEnvioViagem e =
            orbek::monitoramento::EnviaViagemMonitoramento(Owner, static_cast<int>(Empresa), Romaneio);
        return orbek::RespostaMonitoramento{e.vViagemFaturada ? 1 : 0, e.log};
    };
    s.enviaSafeTrace = [](double Empresa, double Romaneio) {
        std::string xml;
        orbek::safetrace::EnviaSafeTrace(xml, true, Empresa, Romaneio);
        return orbek::RespostaMonitoramento{1, {}};
    };
    orbek::RegistraMonitoramentoEDoc(std::move(s));
    return true;
}();
// The manager's NF-e send checks and captures card payments through the checkout.
const bool checkoutCartaoRegistrado = (orbek::checkout::RegistraCheckoutCartaoEDoc(), true);
// Load step of this library: the receivables screens read the library's other screens through
// the one implementation of their neighbours.
__attribute__((constructor)) void registraTelasVizinhas() {
    static const orbek::TelasVizinhasBrevok telas;
    orbek::RegistraTelasVizinhas(&telas);
}
} // namespace

// Ex_F_Faturamento(ignored, Modal): the settlement list.
ORBEK_EXPORT void Ex_F_Faturamento(void*, bool Modal) {
    orbek::AbreTela(orbek::F_FaturamentoEntrada, Modal);
}

// Ex_F_Nota_Avulsa(ignored, Modal): the stand-alone outgoing notes' list.
ORBEK_EXPORT void Ex_F_Nota_Avulsa(void*, bool Modal) {
    orbek::AbreTela(orbek::F_Nota_Avulsa_Lista, Modal);
}

// Ex_F_OrdemCompra(ignored, Modal): the cattle purchase-order list.
ORBEK_EXPORT void Ex_F_OrdemCompra(void*, bool Modal) {
    orbek::AbreTela(orbek::F_OrdemCompra, Modal);
}

// Ex_F_AlcadaCompraDiaria(ignored, Modal): the daily purchase authority.
ORBEK_EXPORT void Ex_F_AlcadaCompraDiaria(void*, bool Modal) {
    orbek::AbreTela(orbek::F_AlcadaCompraDiaria, Modal);
}

// Ex_F_ManifestoCarga(ignored, Modal): the cargo-manifest list.
ORBEK_EXPORT void Ex_F_ManifestoCarga(void*, bool Modal) {
    orbek::AbreTela(orbek::F_ManifestoCarga, Modal);
}

// Ex_F_Titulo_Receber_Novo(ignored, Modal): the receivable-title list.
ORBEK_EXPORT void Ex_F_Titulo_Receber_Novo(void*, bool Modal) {
    orbek::AbreTela(orbek::F_Titulo_Receber_Novo, Modal);
}

// Ex_F_Titulo_Pagar(ignored, Modal): the payable-title list.
ORBEK_EXPORT void Ex_F_Titulo_Pagar(void*, bool Modal) {
    orbek::AbreTela(orbek::F_Titulo_Pagar, Modal);
}

// ex_nota_saida_avulsa_acerto(company, note key, Abrir): the settlement's drive of the stand-alone
// note form for its return note, as a routine the host can call: the form is created hidden, its
// query narrowed to the note (open and divergent notes, and those in emission when the note is to
// be opened), then the note is opened (B_AlteraClick) or printed. Errors are shown by the library.
ORBEK_EXPORT void ex_nota_saida_avulsa_acerto(double Empresa, double SequencialNotaSaida, bool Abrir) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        orbek::TF_Nota_Avulsa nota;
        nota.AbreNota(Empresa, SequencialNotaSaida, Abrir);
        if (nota.Q_Nota_Saida.IsEmpty())
            throw orbek::Refusal("Nota Fiscal de Saída Manual não encontrada entre as notas abertas da empresa.",
                                 orbek::Refusal::Kind::Information);
        if (Abrir) {
            nota.B_AlteraClick();
        } else {
            // The configured routine prints on a text printer of this call.
            orbek::textprint::TextPrinter impressora;
            nota.ImprimeNota(&impressora);
        }
    });
}

// ex_gerenciador_edoc(note id, loading list): the electronic-document manager as the stand-alone
// notes open it on a note and the invoicing on a loading list, as a routine the host can call: a
// loading list above 0 opens its notes, otherwise the note. Errors are shown by the library.
ORBEK_EXPORT void ex_gerenciador_edoc(double IdNotaFiscal, double SequencialRomaneio) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        if (SequencialRomaneio > 0)
            orbek::GerenciarRomaneioEDoc(nullptr, SequencialRomaneio);
        else
            orbek::GerenciarNFeEDoc(nullptr, IdNotaFiscal);
    });
}

// ex_boletos_nota_avulsa(company, stand-alone note): the boleto printing screen on one stand-alone
// note, the stand-alone list's opening of it, as a routine the host can call (modal). Errors are
// shown by the library.
ORBEK_EXPORT void ex_boletos_nota_avulsa(double Empresa, double SequencialNotaSaida) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        orbek::AbreBoletosNotaAvulsa(orbek::db::databaseByAlias(orbek::db::kDataBaseAlias), Empresa, SequencialNotaSaida,
                                     [](orbek::TF_Nota_Faturada_Detalhe_Impressao& d) {
                                         orbek::MostraDetalheImpressaoBoletos(nullptr, d);
                                     });
    });
}

// ex_fretes_ctrc(ignored, Modal): the freight-bill list on its own (the invoiced notes reach it
// with their loading list through their freight button), as a routine the host's menu can call.
ORBEK_EXPORT void ex_fretes_ctrc(void*, bool Modal) {
    orbek::AbreTela([]() -> orbek::ui::Form* { return orbek::ui::create<orbek::TF_Fretes_CTRC_Lista>(nullptr); }, Modal);
}

// ex_gerenciador_cte(CT-e id, trip id): the electronic-document manager on the CT-e page (a CT-e
// above 0) or on the trip page, as a routine the host can call. Errors are shown by the library.
ORBEK_EXPORT void ex_gerenciador_cte(double IdCte, double IdViagem) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        if (IdCte > 0)
            orbek::GerenciarCTeEDoc(nullptr, IdCte);
        else
            orbek::GerenciarViagemEDoc(nullptr, IdViagem);
    });
}

// ex_notas_faturadas_romaneio(company, loading list): the invoiced notes of a loading list, as the
// outgoing-invoicing screen opens them (modal; the list's context read from its row). Errors are
// shown by the library.
ORBEK_EXPORT void ex_notas_faturadas_romaneio(double Empresa, double SequencialRomaneio) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        orbek::AbreNotasFaturadas(Empresa, SequencialRomaneio);
    });
}

// ex_integracao_monitoramento_viagens(company, loading list): the trip-monitoring console of a
// loading list, shown modally as the invoicing shows it (its route, driver and vehicle; the user
// sends from it). Errors are shown by the library.
ORBEK_EXPORT void ex_integracao_monitoramento_viagens(double Empresa, double SequencialRomaneio) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        auto* console = orbek::ui::create<orbek::monitoramento::TF_IntegracaoMonitoramentoViagens>(nullptr);
        struct Libera {
            orbek::monitoramento::TF_IntegracaoMonitoramentoViagens* c;
            ~Libera() { c->Free(); }
        } libera{console};
        console->estado.vCodigoEmpresa = static_cast<int>(Empresa);
        console->estado.vSequencialRomaneio = SequencialRomaneio;
        console->estado.vForm = "Faturamento";
        console->ShowModal();
    });
}

// ex_devolucao_mercadoria(company, order): the goods-return wizard on the whole return of an
// invoiced order (its note, client and items), as the returns screen starts it: everything the
// wizard writes stays in the return's transaction, committed only when the wizard concludes.
// Errors are shown by the library.
ORBEK_EXPORT void ex_devolucao_mercadoria(double Empresa, double SequencialPedido) {
    orbek::ui::guarded(nullptr, [&] {
        orbek::CarregaBiblioteca();
        if (!orbek::DataModule_Library->Database1.Connected()) orbek::DataModule_Library->Conecta();
        orbek::db::Database& banco = orbek::db::databaseByAlias(orbek::db::kDataBaseAlias);
        orbek::ContextoDevolucaoValores c;
        c.empresa = Empresa;
        c.sequencial_pedido = SequencialPedido;
        c.extensao = 1;  // "Integral"
        orbek::db::Query q(banco);
        q.SQL().setText("select n.sequencial_nota_saida, p.codigo_cliente"
                        "  from orbek_ven.pedido p"
                        "  join orbek_mat.nota_saida n on n.sequencial_pedido = p.sequencial_pedido"
                        " where p.sequencial_pedido = :PEDIDO::double precision and p.codigo_empresa = :EMPRESA::double precision"
                        " order by n.sequencial_nota_saida limit 1");
        q.ParamByName("PEDIDO").setAsFloat(SequencialPedido);
        q.ParamByName("EMPRESA").setAsFloat(Empresa);
        q.Open();
        if (q.IsEmpty())
            throw orbek::Refusal("O pedido não tem nota faturada nesta empresa.", orbek::Refusal::Kind::Information);
        c.sequencial_nota_saida = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
        c.codigo_cliente = q.FieldByName("CODIGO_CLIENTE").asFloat();
        orbek::db::Query itens(banco);
        itens.SQL().setText("select sequencial_produto, tipo_unidade_medida, quantidade, valor_unitario"
                            "  from orbek_ven.item_pedido where sequencial_pedido = :PEDIDO::double precision"
                            " order by id_item_pedido");
        itens.ParamByName("PEDIDO").setAsFloat(SequencialPedido);
        itens.Open();
        for (; !itens.Eof(); itens.Next()) {
            orbek::ItemDevolvido i;
            i.SequencialProduto = itens.FieldByName("SEQUENCIAL_PRODUTO").asFloat();
            i.TipoUnidadeMedida = itens.FieldByName("TIPO_UNIDADE_MEDIDA").asString();
            i.Quantidade = itens.FieldByName("QUANTIDADE").asFloat();
            i.ValorUnitario = itens.FieldByName("VALOR_UNITARIO").asFloat();
            c.totais.TotalGeral += i.Quantidade * i.ValorUnitario;
            c.itens.push_back(i);
        }
        orbek::ExecutaDevolucaoMercadoria(c, banco);
    });
}
