#include "boleto/bo_dialogo_boleto_receber.h"

#include "boleto/bo_conferencia_boleto.h"
#include "boleto/bo_selecao_boleto.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/db/transacao.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "receivables/titulo_receber_lote_regras.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QPalette>

#include <algorithm>
#include <libpq-fe.h>

namespace orbek {

namespace {

using ui::u;

const char* const kMsgDataBase = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
const char* const kMsgJustificativa =
    "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
const char* const kMsgJustificativaEnvio =
    "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
// What a list run records for a title whose action stopped after its own message box.
const char* const kMsgInterrompido = "A geração do boleto foi interrompida.";

QDate paraQDate(const db::DateTime& d) { return d.serial() == 0 ? QDate() : QDate(d.year(), d.month(), d.day()); }

db::DateTime paraDateTime(const QDate& d) {
    return d.isValid() ? db::DateTime::fromDate(d.year(), d.month(), d.day()) : db::DateTime();
}

QColor corCinza() { return QApplication::palette().color(QPalette::Button); }

std::string textoDe(db::Database& c, const std::string& sql, const std::vector<db::Value>& p) {
    const db::Result r = c.execute(sql, p);
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) return {};
    return PQgetvalue(r.get(), 0, 0);
}

db::Database& conexaoDialogo() { return db::databaseByAlias(db::kDataBaseAlias); }



} // namespace

TF_Titulo_Receber_Novo_Detalhe* DetalheDonoBoleto(QObject* o) {
    for (; o; o = o->parent())
        if (auto* d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(o)) return d;
    return nullptr;
}

// ---- Web service ----

FabricaServicoBoletoWeb& ServicoBoletoWebReceber() {
    static FabricaServicoBoletoWeb fabrica = [](const std::string& Cnpj) -> std::unique_ptr<ServicoBoletoWeb> {
        return std::make_unique<ServicoBoletoWebHttp>(AjustesBoletoWebInstalacao(), Cnpj);
    };
    return fabrica;
}

std::string TipoRemessaTitulo(db::Database& Conexao, double SequencialTitulo) {
    return textoDe(Conexao,
                   "select cr.tipo_remessa from orbek_fin.titulo_receber t"
                   "  join orbek_fin.conta_corrente cr on cr.sequencial_conta_corrente = t.sequencial_conta_corrente"
                   " where t.sequencial_titulo_receber = $1",
                   {SequencialTitulo});
}

bool RemessaBoletoWeb(const std::string& TipoRemessa) { return TipoRemessa == "PM" || TipoRemessa == "PA"; }

std::vector<LinhaBoleto> ParametrosBoletoWebTitulo(db::Database& Conexao, int OpcaoValor, QDate DataBase) {
    std::vector<LinhaBoleto> linhas = SelecionaTitulosBoleto(Conexao, OrigemSelecao::Titulos, OpcaoValor, DataBase);
    for (LinhaBoleto& l : linhas) {
        l["SacadoEnderecoPais"] = db::Value(std::string("Brasil"));
        const std::string id = textoDe(Conexao,
                                       "select id_integracao_plugboleto from orbek_fin.titulo_receber"
                                       " where sequencial_titulo_receber = $1",
                                       {l["SEQUENCIAL_TITULO_RECEBER"]});
        l["ID_INTEGRACAO_PLUGBOLETO"] = id.empty() ? db::Value() : db::Value(id);
    }
    return linhas;
}

void ProcessaBoletosWeb(db::Database& Conexao, std::vector<LinhaBoleto> Titulos, const std::string& Acao,
                        const std::string& Justificativa, bool GeraPdf, const std::string& Origem,
                        const std::string& Chamador) {
    if (Titulos.empty()) throw Refusal("Não há título em aberto de cobrança para o boleto.");
    // Our-numbers first, each verified: nothing is sent with a number the bank cannot read.
    for (LinhaBoleto& l : Titulos) {
        const std::string atual = l["NUMERO_TITULO_BANCO"].isNullOrEmpty() ? std::string() : l["NUMERO_TITULO_BANCO"].toString();
        if (!atual.empty() && atual != ".") {
            if (!TextoSoDigitos(atual))
                throw Refusal("O nosso número \"" + atual + "\" do título " + db::fixedNumber(l["SEQUENCIAL_TITULO_RECEBER"].toDouble(), 0) +
                              " não é numérico. Por favor verifique!");
            continue;
        }
        const double titulo = l["SEQUENCIAL_TITULO_RECEBER"].toDouble();
        std::string numero;
        db::EmTransacao(Conexao, "nosso_numero_web", [&] {
            Conexao.execute("update orbek_fin.titulo_receber set numero_titulo_banco = null"
                            " where sequencial_titulo_receber = $1 and btrim(numero_titulo_banco) = '.'",
                            {titulo});
            numero = GeraNossoNumeroTitulo(Conexao, titulo);
            if (!TextoSoDigitos(numero))
                throw Refusal("Não foi possível gerar o nosso número do título " + db::fixedNumber(titulo, 0) + ".");
        });
        l["NUMERO_TITULO_BANCO"] = db::Value(numero);
    }
    const std::string cnpj = Titulos.front()["CNPJ"].isNullOrEmpty() ? std::string() : Titulos.front()["CNPJ"].toString();
    std::unique_ptr<ServicoBoletoWeb> servico = ServicoBoletoWebReceber()(cnpj);
    const ObservacaoTituloJSON observacao = [&Conexao](const LinhaBoleto& t) {
        const LinhaBoleto o = LinhaObservacaoBanco(Conexao, t.count("CODIGO_BANCO") ? t.at("CODIGO_BANCO") : db::Value(),
                                                   t.count("SEQ_CONTA_CORRENTE_DEFAULT") ? t.at("SEQ_CONTA_CORRENTE_DEFAULT")
                                                                                         : db::Value());
        const auto i = o.find("OBSERVACAO_BOLETO");
        return i == o.end() || i->second.isNullOrEmpty() ? std::string() : i->second.toString();
    };
    IncluirBoletosWeb(*servico, Titulos, observacao, {}, Conexao);
    // The titles as the registration left them (their integration ids).
    std::vector<LinhaBoleto> solicita;
    for (const LinhaBoleto& l : Titulos) {
        const db::Value titulo = l.at("SEQUENCIAL_TITULO_RECEBER");
        const db::Result r = Conexao.execute("select valor, id_integracao_plugboleto from orbek_fin.titulo_receber"
                                             " where sequencial_titulo_receber = $1",
                                             {titulo});
        if (PQntuples(r.get()) == 0) continue;
        LinhaBoleto s{{"SEQUENCIAL_TITULO_RECEBER", titulo},
                      {"VALOR", PQgetisnull(r.get(), 0, 0) ? db::Value() : db::Value(db::toNumber(PQgetvalue(r.get(), 0, 0)))},
                      {"ID_INTEGRACAO_PLUGBOLETO",
                       PQgetisnull(r.get(), 0, 1) ? db::Value() : db::Value(std::string(PQgetvalue(r.get(), 0, 1)))}};
        solicita.push_back(std::move(s));
    }
    if (GeraPdf) GerarPdfBoletoWeb(*servico, solicita, Origem, Chamador, Justificativa, Conexao);
    ImprimirLoteBoletosWeb(*servico, solicita, Acao, {}, AjustesBoletoWebInstalacao(), SaidaBoletoWebReceber());
}

std::function<bool(const std::string&, bool)>& SaidaBoletoWebReceber() {
    static std::function<bool(const std::string&, bool)> saida;
    return saida;
}

// ---- The dialog ----

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setCaption(u("Impressão Boleto"));
    resize(420, 300);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    lblDataBase = new ui::Label(corpo, QStringLiteral("lblDataBase"), u("Data Base"));
    edtDataBase = new ui::DateEdit(corpo, QStringLiteral("edtDataBase"));
    lblJustificativa = new ui::Label(corpo, QStringLiteral("lblJustificativa"), u("Justificativa"));
    mmJustificativa = new ui::Memo(corpo, QStringLiteral("mmJustificativa"));
    lblValorDocumento = new ui::Label(corpo, QStringLiteral("lblValorDocumento"), u("Valor Documento"));
    rdgValorDocumento = new ui::RadioGroup(corpo, QStringLiteral("rdgValorDocumento"));
    rdgValorDocumento->setItems({u("Valor Original"), u("Valor Em Aberto"), u("Valor Atualizado")});
    rdgValorDocumento->setItemIndex(0);
    g->addWidget(lblDataBase, 0, 0);
    g->addWidget(edtDataBase, 0, 1);
    g->addWidget(lblJustificativa, 1, 0);
    g->addWidget(mmJustificativa, 1, 1);
    g->addWidget(lblValorDocumento, 2, 0);
    g->addWidget(rdgValorDocumento, 2, 1);
    formLayout()->addWidget(corpo, 1);
    B_Envia->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    rdgValorDocumento->OnClick = ui::handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::hoje() const { return paraQDate(DataHoraServidor().date()); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(QObject* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (TF_Titulo_Receber_Novo_Detalhe* d = DetalheDonoBoleto(parent())) d->vMostrouTelaImpressaoBoleto = false;
    Producao = std::make_unique<TF_eDocImpressaoBoleto>(conexaoDialogo());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    edtDataBase->setDate(hoje());
    mmJustificativa->setText({});
    rdgValorDocumento->setItemIndex(0);
    const bool email = textoDe(conexaoDialogo(),
                               "select p.enviar_email_boleto from orbek_fin.parametros p"
                               "  join orbek_fin.titulo_receber t on t.codigo_empresa = p.codigo_empresa"
                               " where t.sequencial_titulo_receber = $1",
                               {SequencialTitulo}) == "1";
    B_Envia->setEnabled(email);
    B_Envia->setVisible(email);
    // Left to right: preview, print, e-mail (when offered), the separator, exit.
    QHBoxLayout* linha = ToolBar1->row();
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{B_Visualiza, B_Imprime, B_Envia, ToolButton1, B_Sair, B_Exportar}) {
        linha->removeWidget(w);
        linha->insertWidget(i++, w);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, db::Value(vSequencialTitulo));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        edtDataBase->clearDate();
        edtDataBase->setColor(corCinza());
        edtDataBase->setFocusPolicy(Qt::NoFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(false);
    } else {
        edtDataBase->setDate(hoje());
        edtDataBase->setReadOnly(false);
        edtDataBase->setColor(Qt::white);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    if (habilitar) {
        edtDataBase->setDate(hoje());
        edtDataBase->setReadOnly(false);
        edtDataBase->setColor(Qt::white);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
    } else {
        edtDataBase->clearDate();
        edtDataBase->setReadOnly(true);
        edtDataBase->setColor(corCinza());
        edtDataBase->setFocusPolicy(Qt::NoFocus);
    }
    rdgValorDocumento->setItemIndex(0);
    rdgValorDocumento->setEnabled(habilitar);
    mmJustificativa->setEnabled(habilitar);
    mmJustificativa->setColor(habilitar ? QColor(Qt::white) : corCinza());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::DefineEscolhas(const db::DateTime& DataBase, const std::string& Justificativa,
                                                           int ValorDocumento) {
    const QDate d = paraQDate(DataBase);
    if (d.isValid()) edtDataBase->setDate(d);
    else edtDataBase->clearDate();
    mmJustificativa->setText(u(Justificativa));
    rdgValorDocumento->setItemIndex(ValorDocumento);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal() const {
    const std::string d = textoDe(conexaoDialogo(),
                                  "select to_char(data_vencimento_original, 'YYYY-MM-DD') from orbek_fin.titulo_receber"
                                  " where sequencial_titulo_receber = $1",
                                  {SequencialTitulo});
    return d.empty() ? QDate() : QDate::fromString(QString::fromStdString(d), Qt::ISODate);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(QObject*) {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const QDate venc = VencimentoOriginal();
    const QDate dia = hoje();
    edtDataBase->setDate(venc.isValid() && venc >= dia ? venc : dia);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::validaDataBase() {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const QDate venc = VencimentoOriginal();
    const QDate dia = hoje();
    const QDate base = edtDataBase->Date();
    std::string msg;
    if (venc.isValid() && venc >= dia) {
        if (!base.isValid() || base < venc) msg = "A Data Base não pode ser menor que a data de vencimento!";
    } else if (!base.isValid() || base < dia) {
        msg = "A Data Base não pode ser menor que a data corrente!";
    }
    if (msg.empty()) return;
    if (ImpressaoBoletoPelaTelaTituloReceber) throw Refusal(msg, Refusal::Kind::Information);
    ui::information(u(msg));
    Abort();
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::escolhasValidas(const char* MensagemJustificativa) {
    if (!edtDataBase->Date().isValid()) {
        ui::warning(u(kMsgDataBase));
        return false;
    }
    if (mmJustificativa->Text().length() < 10) {
        ui::warning(u(MensagemJustificativa));
        return false;
    }
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::fechaLote() {
    if (TF_Titulo_Receber_Novo_Detalhe* d = DetalheDonoBoleto(parent())) d->vErroHomologacao = Producao->VDivergenciaHomologacao;
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject*) { imprimeOuVisualiza(true); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(QObject*) { imprimeOuVisualiza(false); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto::imprimeOuVisualiza(bool Visualizar) {
    Producao->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    if (!edtDataBase->ReadOnly() && !escolhasValidas(kMsgJustificativa)) return;
    const QDate base = edtDataBase->Date();
    const std::string justificativa = mmJustificativa->Text().toStdString();
    const int opcao = rdgValorDocumento->ItemIndex() < 0 ? 0 : rdgValorDocumento->ItemIndex();
    if (TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo) {
        lista->ImprimeVisualiza = Visualizar ? "V" : "I";
        lista->ImpressaoBoletoDataBase = paraDateTime(base);
        lista->ImpressaoBoletoJustificativa = justificativa;
        lista->ImpressaoBoletoValorDocumento = opcao;
    }
    Producao->Imprimir = 0;
    try {
        validaDataBase();
        if (RemessaBoletoWeb(TipoRemessaTitulo(conexaoDialogo(), SequencialTitulo))) {
            ProcessaBoletosWeb(conexaoDialogo(), ParametrosBoletoWebTitulo(conexaoDialogo(), opcao, base), Visualizar ? "Open" : "Print",
                               justificativa, true);
            if (TF_Titulo_Receber_Novo_Detalhe* d = DetalheDonoBoleto(parent()); d && d->qryTituloReceberBoleto.Active()) {
                d->qryTituloReceberBoleto.Close();
                d->qryTituloReceberBoleto.Open();
            }
        } else if (NovoBoletoGerado) {
            Producao->ImprimeBoletoGerado(SequencialTitulo, Visualizar);
        } else {
            NovoBoletoGerado = Producao->GerarBoleto("M", Visualizar ? "V" : "I", opcao, base, justificativa, true, true, false);
        }
        rdgValorDocumento->setEnabled(false);
        if (ImpressaoBoletoPelaTelaTituloReceber) fechaLote();
    } catch (const std::exception& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            if (dynamic_cast<const SilentAbort*>(&e)) throw;
            ui::error(u(e.what()));
            Abort();
        }
        if (TF_Titulo_Receber_Novo_Detalhe* d = DetalheDonoBoleto(parent())) d->vErroHomologacao = Producao->VDivergenciaHomologacao;
        InsereInconsistenciaReceber(SequencialTitulo, dynamic_cast<const SilentAbort*>(&e) ? kMsgInterrompido : e.what());
        Close();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(QObject*) {
    if (!B_Envia->isEnabled()) return;
    if (NovoBoletoGerado) {
        if (Producao->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ui::information(u("Notificação de Envio de E-mail gerado com sucesso!"));
        else
            ui::error(u("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está "
                        "preenchido!"));
        return;
    }
    if (!escolhasValidas(kMsgJustificativaEnvio)) return;
    const int opcao = rdgValorDocumento->ItemIndex() < 0 ? 0 : rdgValorDocumento->ItemIndex();
    NovoBoletoGerado = Producao->GerarBoleto("M", "N", opcao, edtDataBase->Date(), mmJustificativa->Text().toStdString(), true,
                                             true, false);
    if (!NovoBoletoGerado) return;
    if (Producao->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        ui::information(u("Notificação de Envio de E-mail gerado com sucesso!"));
    else
        ui::error(u("Falha ao gerar Notificação de Envio de E-mail."));
}

} // namespace orbek
