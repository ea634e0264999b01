#pragma once
// A self-signed certificate for 127.0.0.1 and its private key, valid until
// 2126, for test servers that speak TLS. The key was made for these tests
// only and protects nothing; no client trusts the certificate.

namespace tavio::test {

inline constexpr const char* kSelfSignedCertificatePem = R"(
-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUb6eJfQw4f1wAjIR42IK/li8Pe5IwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNDAxNTcwOFoYDzIxMjYxMTIw
MDE1NzA4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQKBJCPtIyVYtYFASc5egCTrFzX2dzeN8oLWNI6+2yxbGuapNaoeRUt
/X+MUB7UGb3dGlFdwDZ3l0o9BAFXWNVyo2QwYjAdBgNVHQ4EFgQU6pNTPmG3ufOE
vnmPSClQ110oVhYwHwYDVR0jBBgwFoAU6pNTPmG3ufOEvnmPSClQ110oVhYwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQDM2xwfTY5fTyx1ECMfFMVY8O0SbBI2cPYKIjyn9NSmMAIgd0PwU0fS9CxPpubG
QTkXtl5j25NQ3xn3o86u18SkpoE=
-----END CERTIFICATE-----
)";

inline constexpr const char* kSelfSignedKeyPem = R"(
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgk519IhZnyshNQJIX
PwwovXuSJEGPT6MxfvsFKGCe9h+hRANCAAQKBJCPtIyVYtYFASc5egCTrFzX2dze
N8oLWNI6+2yxbGuapNaoeRUt/X+MUB7UGb3dGlFdwDZ3l0o9BAFXWNVy
-----END PRIVATE KEY-----
)";

}  // namespace tavio::test
