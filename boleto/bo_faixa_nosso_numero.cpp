/*
 * Checks whether an account's range of bank our-numbers is used up or close to it, and warns the
 * user. AcabouFaixaNN loads the counter and limits, hands them to AvaliaFaixaNossoNumero, which
 * decides without touching the database, and shows any resulting text in a message box. The caller
 * gets back just whether the next number lies beyond the range.
 */
#include "boleto/bo_faixa_nosso_numero.h"

#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/ui/messages.h"

#include <QtGlobal>
#include <libpq-fe.h>

namespace orbek {

namespace {

// General number form, up to 15 significant digits (no thousands separator).
std::string numeroGeral(double v) { return report::floatToText(v).toStdString(); }

} // namespace

const char* const TF_MensagemNossoNumero::Caption = "Limite da Faixa de Nosso Número atingido ...";
const char* const TF_MensagemNossoNumero::Label1 =
    "Observação: Caso não deseje visualizar esta mensagem até que se atualize\r"
    "a Faixa de números válidos, acesse o cadastro de Contas Correntes\r"
    "e desmarque a opção de \"Exibir aviso de término da faixa\".";

void TF_MensagemNossoNumero::ShowModal() const
{
    QString texto = QString::fromStdString(lblMensagem + "\r\r" + Label1);
    // Replaced on the joined text, so the breaks of both the message and the fixed note are
    // converted.
    texto.replace(QChar('\r'), QChar('\n'));
    ui::messageDlg(texto, ui::MsgType::Custom, ui::mbOK, ui::mrNone, QString::fromUtf8(Caption));
}

// Example with limit 100, QuantidadeRestaMsg 5 and FlagMensagem 1: last number 94 gives no message
// (94 + 5 < 100), 95 gives the early warning, 99 gives the "acabou!" text with Acabou still false
// because 100 can be drawn, and 100 sets Acabou.
AvisoFaixaNossoNumero AvaliaFaixaNossoNumero(const FaixaNossoNumero& f)
{
    AvisoFaixaNossoNumero a;
    if (!f.TemFim)
        return a;
    // NumeroBoleto is the last number used, so the one to be judged is its successor.
    const double proximo = f.NumeroBoleto + 1;
    const bool porBanco = f.TipoNumeracao == "B";
    const std::string cauda = "\rNosso-Número: \r Atual  -> " + numeroGeral(proximo) + "\r Limite -> " +
                              numeroGeral(f.NossoNumeroFim) + "\r\rEntre em contato com o Banco " + f.NomeBanco +
                              ", para obter uma nova faixa.";
    // FlagMensagem is not consulted in this branch; it switches just the early warning below.
    if (proximo >= f.NossoNumeroFim) {
        a.Acabou = proximo > f.NossoNumeroFim;
        a.Mensagem = "A faixa de nosso-número " +
                     (porBanco ? std::string("acabou!") : "da conta corrente " + f.NomeConta + " acabou!") + cauda;
    } else if (f.NumeroBoleto + f.QuantidadeRestaMsg >= f.NossoNumeroFim && f.FlagMensagem == 1) {
        a.Mensagem = "A faixa de nosso-número atual " +
                     (porBanco ? std::string("está acabando!!") : "da conta corrente " + f.NomeConta + " está acabando!!") +
                     cauda;
    }
    return a;
}

// True means the next number would pass the limit. The bank and the account must belong together
// through the agency, otherwise no row is found and the answer is false. An account without a
// counter starts one below its range: with a start of 1000 it counts as 999, so 1000 is next.
bool AcabouFaixaNN(db::Database& Conexao, double CodigoBanco, double SeqContaCorrente)
{
    bool resultado = false;
    try {
        // The last number used is the one the our-number drawing advances: the account's counter
        // (before the first drawing, the number before the range start).
        db::Result r = Conexao.execute(
            "/*PRG# 4405*/ select coalesce(nullif(b.tipo_numeracao_boleto, ''), 'B') as tipo_numeracao_boleto,"
            "       case when coalesce(nullif(b.tipo_numeracao_boleto, ''), 'B') in ('B', 'C')"
            "            then coalesce(cc.nosso_numero_atual, cc.nosso_numero_ini - 1, 0) else 0 end as numero_boleto,"
            "       coalesce(b.nome_banco, '') as nome_banco,"
            "       coalesce(cc.numero_conta, '') || '-' || coalesce(cc.digito, '') || '(' || coalesce(cc.nome, '') || ')'"
            "         as nome_conta,"
            "       cc.nosso_numero_fim, coalesce(cc.flag_mensagem, 0) as flag_mensagem,"
            "       coalesce(cc.quantidade_resta_msg, 0) as quantidade_resta_msg"
            "  from orbek_fin.banco b"
            "  join orbek_fin.agencia ag on ag.codigo_banco = b.codigo_banco"
            "  join orbek_fin.conta_corrente cc on cc.sequencial_agencia = ag.sequencial_agencia"
            " where b.codigo_banco = $1 and cc.sequencial_conta_corrente = $2",
            {CodigoBanco, SeqContaCorrente});
        PGresult* p = r.get();
        // Column 4 is the range end; null means an open range with nothing to check. Columns are
        // read by position, so the select order must match the reads below.
        if (PQntuples(p) == 0 || PQgetisnull(p, 0, 4))
            return false;
        FaixaNossoNumero f;
        f.TipoNumeracao = PQgetvalue(p, 0, 0);
        f.NumeroBoleto = db::toNumber(PQgetvalue(p, 0, 1));
        f.NomeBanco = PQgetvalue(p, 0, 2);
        f.NomeConta = PQgetvalue(p, 0, 3);
        f.TemFim = true;
        f.NossoNumeroFim = db::toNumber(PQgetvalue(p, 0, 4));
        f.FlagMensagem = db::toNumber(PQgetvalue(p, 0, 5));
        f.QuantidadeRestaMsg = db::toNumber(PQgetvalue(p, 0, 6));
        const AvisoFaixaNossoNumero a = AvaliaFaixaNossoNumero(f);
        // Set before the dialog opens, so a failure while showing it does not lose the verdict.
        resultado = a.Acabou;
        if (!a.Mensagem.empty()) {
            TF_MensagemNossoNumero form;
            form.lblMensagem = a.Mensagem;
            form.SeqNumeroConta = SeqContaCorrente;
            form.ShowModal();
        }
    } catch (const SilentAbort&) {
        // Must stay ahead of the general handler, so that an abort reaches the caller instead of
        // being logged as a failed check.
        throw;
    } catch (const std::exception& e) {
        // A failed check is logged and does not stop the caller: the result stays false unless the
        // range was already evaluated.
        qWarning("Verificação da faixa de nosso-número (banco %.0f, conta %.0f): %s", CodigoBanco, SeqContaCorrente,
                 e.what());
    }
    return resultado;
}

} // namespace orbek
