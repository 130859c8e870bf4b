#pragma once
// The card checkout in the steps of the electronic-document manager's NF-e send and resolve.
namespace orbek::checkout {
// Registers the checkout's payment query and capture for the manager's card steps.
void RegistraCheckoutCartaoEDoc();
}  // namespace orbek::checkout
