0
0
10

a
bab
0
0
1
 
 
L
0
0
0
a
X
R
0
0
0
b
b
R
0
1
2
 
 
R
0
1
1
X
X
L
0
1
1
b
b
L
0
2
2
 
 
S
0
2
2
X
X
S
0
2
2
b
b
S
0
